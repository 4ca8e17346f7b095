// The import of an official table of 11,000 municipalities: into an empty
// program directory, again with nothing to change, and as the next year's
// table that changes every multiplier. Then the peak memory (max RSS) of
// whole import runs, each in a fresh process, for that table and for files
// of 50 MB and a 10 MB line beside the memory of a run that reads nothing.
//
//   multipliers_multiplier_import_bench [OTHER_TARVOIMPORT]
//
// With the path of another tarvoimport (an older build), its peak memory on
// the same files is shown beside.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "multipliers/elapsed_for_bench.h"
#include "multipliers/multiplier_import.h"
#include "multipliers/official_table_for_test.h"

namespace {

constexpr int kMunicipalities = 11000;
constexpr const char* kChild = "--import-child";
constexpr const char* kPeakOf = "--peak-of";

// Runs program with args, its output thrown away, and prints its peak
// memory in KB and its exit code. Done by a process of its own that is
// small itself: the kernel counts a process's peak from before its exec, so
// a child of the benchmark (which holds the test files) would start high.
int PrintPeakOf(char** argv) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 1;
  std::printf("%ld %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}

// Peak resident memory in MB of one run; -1 when it could not be run.
double PeakMb(const std::string& self, const std::string& program, std::vector<std::string> args,
              int& code) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    std::vector<std::string> all = {self, kPeakOf, program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(self.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buf[64] = {};
  const ssize_t n = ::read(out[0], buf, sizeof buf - 1);
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  long kb = 0;
  if (n <= 0 || std::sscanf(buf, "%ld %d", &kb, &code) != 2) return -1;
  return kb / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kChild)
    return RunMultiplierImport(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                               std::cerr);
  if (argc > 2 && std::string(argv[1]) == kPeakOf) return PrintPeakOf(argv + 2);
  const std::string other = argc > 1 ? argv[1] : "";

  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tarvo-import-bench";
  fs::remove_all(dir);
  fs::create_directories(dir / "program");
  const std::string programDir = (dir / "program").string() + "/";
  const std::string table = (dir / "table.csv").string();
  std::string text = official_table::Table(kMunicipalities);
  std::ofstream(table, std::ios::binary) << text;

  auto run = [&](const char* what, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {programDir, table};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const auto t = std::chrono::steady_clock::now();
    const int code = RunMultiplierImport(args, out, err);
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
    if (semi != std::string::npos && line[semi + 1] >= '0' && line[semi + 1] <= '9')
      line = line.substr(0, semi + 1) + std::to_string(std::stoi(line.substr(semi + 1)) + 10) +
             "\r\n";
    next += line;
  }
  std::ofstream(table, std::ios::binary) << next;
  run("next year's table (all changed):");

  // Files for the peak memory, each imported into an empty directory.
  struct TFile {
    const char* what;
    std::string path;
  };
  std::vector<TFile> files;
  auto write = [&](const char* what, const std::string& name, auto fill) {
    const std::string path = (dir / name).string();
    std::ofstream f(path, std::ios::binary);
    fill(f);
    files.push_back({what, path});
  };
  write("11,000 rows", "rows.csv", [&](std::ofstream& f) { f << text; });
  // The official table with a long remark in every row.
  write("50 MB, 11,000 wide rows", "wide.csv", [&](std::ofstream& f) {
    const std::string remark(4750, 'r');
    for (std::size_t p = 0, q; p < text.size(); p = q + 1) {
      q = text.find("\r\n", p);
      f << text.substr(p, q - p) << ';' << remark << "\r\n";
      ++q;
    }
  });
  // The same municipalities over and over, as a table of many years would.
  write("50 MB, the 11,000 rows 118 times", "repeated.csv", [&](std::ofstream& f) {
    f << text;
    const std::string rows = text.substr(text.find("\r\n0") + 2);
    for (int i = 1; i < 118; ++i) f << rows;
  });
  write("50 MB, 1.5 million different rows", "many.csv", [&](std::ofstream& f) {
    f << "Gemeindename;Gewerbesteuer\r\n";
    for (int i = 0; i < 1500000; ++i)
      f << "Gemeinde Nummer " << i << " am See;" << official_table::Multiplier(i) << "\r\n";
  });
  write("a 10 MB line", "line.csv", [&](std::ofstream& f) {
    f << "Gemeindename;Gewerbesteuer\r\n" << std::string(10u << 20, 'n') << ";400\r\n";
  });

  std::printf("\npeak memory (max RSS) of a whole run, in a fresh process:\n");
  std::printf("%-36s %10s %12s%s\n", "table", "file", "this build", other.empty() ? "" : "  other");
  const std::string self = fs::canonical("/proc/self/exe").string();
  auto measure = [&](const std::string& program, bool isSelf, std::vector<std::string> args,
                     int& code) {
    if (isSelf) args.insert(args.begin(), kChild);
    fs::remove_all(dir / "program");
    fs::create_directories(dir / "program");
    return PeakMb(self, isSelf ? self : program, std::move(args), code);
  };
  int code = 0;
  std::printf("%-36s %10s %9.1f MB\n", "(--help, reads nothing)", "-",
              measure(self, true, {"--help"}, code));
  for (const TFile& f : files) {
    const double mine = measure(self, true, {programDir, f.path}, code);
    std::printf("%-36s %7.1f MB %9.1f MB (exit %d)", f.what,
                static_cast<double>(fs::file_size(f.path)) / (1 << 20), mine, code);
    if (!other.empty()) {
      const double theirs = measure(other, false, {programDir, f.path}, code);
      std::printf("  %9.1f MB (exit %d)", theirs, code);
    }
    std::printf("\n");
  }
  fs::remove_all(dir);
  return 0;
}
