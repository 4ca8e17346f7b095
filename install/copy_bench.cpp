// The installer's copy through the real application on a headless screen
// (copy dialog, progress bar and events after every block), beside `cp -r`
// of the same directory in the same run: a distribution of 100 MB in 40
// large files, and distributions of 100, 1,000 and 10,000 small files,
// where the cost per file shows. The installer makes what it installed
// durable at the end, so it is also set beside `cp -r` followed by a sync.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "install/install_app.h"
#include "install/install_script.h"
#include "install/install_state.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Writes `files` files of the sizes `sizeOf` gives into dist, spread over
// the top level and three subdirectories as a distribution would be, with
// the script that names them; returns the total size.
int64_t MakeDistribution(const std::string& dist, int files,
                         const std::function<int(int)>& sizeOf) {
  static const char* const kSubDirs[] = {"", "BEISPIEL", "DATEN", "DATEN\\ALT"};
  TInstallData script;
  script.ProductName = "Tarvo";
  script.DefaultTargetDir = "\\TARVO";
  int64_t total = 0;
  std::string data;
  for (int i = 0; i < files; ++i) {
    const std::string sub = kSubDirs[i % 4];
    std::string rel = sub;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    const int size = sizeOf(i);
    data.resize(static_cast<size_t>(size));
    for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<char>(k * 7 + k / 4096 + i);
    const std::string name = "D" + std::to_string(i) + ".BIN";
    fs::create_directories(dist + "/" + rel);
    std::ofstream(dist + "/" + (rel.empty() ? "" : rel + "/") + name, std::ios::binary) << data;
    script.AddFile(std::make_unique<TInstallFile>(name, sub, size, true));
    total += size;
  }
  WriteInstallScript(script, dist + "/INSTALL.INI");
  return total;
}

double InstallerCopy(const std::string& dist, const std::string& target, int64_t total) {
  term::HeadlessTerminal terminal(80, 25, true);
  TInstallApp app(terminal, dist + "/");
  app.Init();
  if (!app.Ready()) return -1;
  app.Engine->SourceDir = SourceDir;
  app.Engine->TargetDir = target;
  app.Engine->TotalSize = total;
  const auto start = Clock::now();
  const bool ok = app.Engine->CopyAllFiles();
  const double s = Seconds(start);
  return ok ? s : -1;
}

// With sync, the copy is also made durable, as the installer makes its
// own: `sync -f` of the copy's file system afterwards.
double CpCopy(const std::string& dist, const std::string& target, bool sync = false) {
  const auto start = Clock::now();
  std::string cmd = "cp -r '" + dist + "' '" + target + "'";
  if (sync) cmd += " && sync -f '" + target + "'";
  const int rc = std::system(cmd.c_str());
  const double s = Seconds(start);
  return rc == 0 ? s : -1;
}

// Everything in home but the distributions.
void RemoveCopies(const std::string& home) {
  for (const auto& e : fs::directory_iterator(home))
    if (e.path().filename().string().rfind("dist-", 0) != 0) fs::remove_all(e.path());
}

// The best of `runs` copies of each kind into fresh directories, printed
// side by side; false when a copy failed.
bool Compare(const std::string& label, const std::string& home, int files,
             const std::function<int(int)>& sizeOf, int runs) {
  const std::string dist = home + "/dist-" + label;
  const int64_t total = MakeDistribution(dist, files, sizeOf);
  // Warm the page cache so that both copies read from memory.
  CpCopy(dist, home + "/warm-" + label);
  RemoveCopies(home);
  double best = 1e9, bestCp = 1e9, bestSynced = 1e9;
  for (int run = 1; run <= runs; ++run) {
    const std::string n = label + "-" + std::to_string(run);
    // Each copy starts with nothing of the others' left to write, so that
    // a sync at its end only waits for its own files.
    const std::string syncCmd = "sync -f '" + home + "'";
    std::system(syncCmd.c_str());
    const double installer = InstallerCopy(dist, "C:\\I" + n, total);
    std::system(syncCmd.c_str());
    const double cp = CpCopy(dist, home + "/cp-" + n);
    std::system(syncCmd.c_str());
    const double synced = CpCopy(dist, home + "/sync-" + n, true);
    if (installer < 0 || cp < 0 || synced < 0) {
      std::fprintf(stderr, "copy of %s failed\n", label.c_str());
      return false;
    }
    best = std::min(best, installer);
    bestCp = std::min(bestCp, cp);
    bestSynced = std::min(bestSynced, synced);
    RemoveCopies(home);
  }
  std::printf("%-24s installer %7.3f s, cp -r %7.3f s, ratio %5.2f; cp -r + sync %7.3f s, "
              "ratio %5.2f (%.0f MB/s)\n",
              (label + " (" + std::to_string(files) + " files)").c_str(), best, bestCp,
              best / bestCp, bestSynced, best / bestSynced, total / 1e6 / best);
  std::fflush(stdout);
  fs::remove_all(dist);
  return true;
}

}  // namespace

// Without arguments every case; with numbers only the small files' cases
// of those counts.
int main(int argc, char** argv) {
  dos::TempDirForTest tmp;
  const std::string home = tmp.MakeDir("home");
  setenv("HOME", home.c_str(), 1);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  bool ok = true;
  if (counts.empty()) {
    ok = Compare("100MB", home, 40, [](int) { return 2'500'000; }, 3);
    counts = {100, 1000, 10000};
  }
  // Small files of 0.5 to 16 KB, as programs' texts and samples are.
  const auto small = [](int i) { return 512 + (i * 2654435761u) % (16 * 1024); };
  for (const int files : counts)
    ok = ok && Compare("small" + std::to_string(files), home, files, small, files >= 10000 ? 2 : 3);
  return ok ? 0 : 1;
}
