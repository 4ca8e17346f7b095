// The import of an official table of 11,000 municipalities: into an empty
// program directory, again with nothing to change, and as the next year's
// table that changes every multiplier.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "multipliers/elapsed_for_bench.h"
#include "multipliers/multiplier_import.h"
#include "multipliers/official_table_for_test.h"

namespace {

constexpr int kMunicipalities = 11000;

}  // namespace

// The order of the runs matters. The first creates the store, the second and the dry run find it
// equal to the table, and the last finds every multiplier different.
int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tarvo-import-bench";
  // Leftovers of an interrupted run would turn the first import into an update.
  fs::remove_all(dir);
  fs::create_directories(dir / "program");
  const std::string programDir = (dir / "program").string() + "/";
  const std::string table = (dir / "table.csv").string();
  std::string text = official_table::Table(kMunicipalities);
  // The temporary stream is closed at the end of this statement, so the whole table is in the file
  // before the first run reads it.
  std::ofstream(table, std::ios::binary) << text;

  auto run = [&](const char* what, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {programDir, table};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const auto t = std::chrono::steady_clock::now();
    const int code = RunMultiplierImport(args, out, err);
    // file_size throws if the file does not exist, so a run that creates none, such as a dry run,
    // cannot come first.
    std::printf("%-34s %8.1f ms, exit %d, %ju bytes\n", what, MsSince(t), code,
                static_cast<std::uintmax_t>(fs::file_size(dir / "program" / "HEBESATZ.DAT")));
  };
  run("import into an empty directory:");
  run("the same table again:");
  run("dry run:", {"--dry-run"});
  // Next year: every multiplier up by ten points.
  std::string next;
  for (std::size_t p = 0, q; p < text.size(); p = q + 1) {
    q = text.find('\n', p);
    std::string line = text.substr(p, q - p + 1);
    const std::size_t semi = line.rfind(';');
    // The multiplier is the last column. The digit check leaves the header row as it is; stoi
    // stops at the line end, so ";360" becomes ";370".
    if (semi != std::string::npos && line[semi + 1] >= '0' && line[semi + 1] <= '9')
      line = line.substr(0, semi + 1) + std::to_string(std::stoi(line.substr(semi + 1)) + 10) +
             "\r\n";
    next += line;
  }
  std::ofstream(table, std::ios::binary) << next;
  run("next year's table (all changed):");
  fs::remove_all(dir);
  return 0;
}
