// The copy of a 100 MB distribution by the installer, through the real
// application on a headless screen (copy dialog, progress bar and events
// after every block), beside `cp -r` of the same directory in the same run.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/install_app.h"
#include "install/install_script.h"
#include "install/install_state.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 40;
constexpr int kFileSize = 2'500'000;  // 40 files, 100 MB

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Even-numbered files go into the root and odd ones into a subdirectory, so both copies also have
// a directory to make. The script is written last, when it lists all files.
void MakeDistribution(const std::string& dist) {
  TInstallData script;
  script.ProductName = "Tarvo";
  script.DefaultTargetDir = "\\TARVO";
  std::string block(kFileSize, '\0');
  // The first term repeats every 256 bytes; the second adds one for each 4096, so neighbouring
  // pages differ: offset 0 holds 0, offset 4096 holds 1.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + i / 4096);
  for (int i = 0; i < kFiles; ++i) {
    const std::string sub = i % 2 ? "BEISPIEL" : "";
    const std::string name = "DATEI" + std::to_string(i) + ".BIN";
    fs::create_directories(dist + "/" + sub);
    std::ofstream(dist + "/" + (sub.empty() ? "" : sub + "/") + name, std::ios::binary) << block;
    script.AddFile(std::make_unique<TInstallFile>(name, sub, kFileSize, true));
  }
  WriteInstallScript(script, dist + "/INSTALL.INI");
}

// Returns the seconds, or -1 when the application is not ready or the copy fails. Only
// CopyAllFiles is timed, not the building of the screen and the application.
double InstallerCopy(const std::string& dist, const std::string& target) {
  term::HeadlessTerminal terminal(80, 25, true);
  TInstallApp app(terminal, dist + "/");
  app.Init();
  if (!app.Ready()) return -1;
  app.Engine->SourceDir = SourceDir;
  app.Engine->TargetDir = target;
  // Widened before multiplying, to match the engine's 64-bit total.
  app.Engine->TotalSize = int64_t{kFiles} * kFileSize;
  const auto start = Clock::now();
  const bool ok = app.Engine->CopyAllFiles();
  const double s = Seconds(start);
  return ok ? s : -1;
}

// The target must not exist yet: cp -r would otherwise put the directory inside it. The time
// includes starting the shell and cp.
double CpCopy(const std::string& dist, const std::string& target) {
  const auto start = Clock::now();
  const std::string cmd = "cp -r '" + dist + "' '" + target + "'";
  const int rc = std::system(cmd.c_str());
  const double s = Seconds(start);
  return rc == 0 ? s : -1;
}

}  // namespace

int main() {
  dos::TempDirForTest tmp;
  const std::string dist = tmp.MakeDir("dist");
  const std::string home = tmp.MakeDir("home");
  // Set before an application is made, so that whatever is looked up under HOME stays in the
  // temporary directory.
  setenv("HOME", home.c_str(), 1);
  MakeDistribution(dist);
  // Warm the page cache so that both copies read from memory.
  CpCopy(dist, home + "/warm");

  // Start values above any real time, so the first run replaces them. The fastest run counts, as
  // the one least disturbed by other load.
  double best = 1e9, bestCp = 1e9;
  for (int run = 1; run <= 3; ++run) {
    const double installer = InstallerCopy(dist, "C:\\RUN" + std::to_string(run));
    const double cp = CpCopy(dist, home + "/cp" + std::to_string(run));
    // Must come before the minimum is taken, or the -1 of a failure would become the best time.
    if (installer < 0 || cp < 0) {
      std::fprintf(stderr, "copy failed\n");
      return 1;
    }
    best = std::min(best, installer);
    bestCp = std::min(bestCp, cp);
    std::printf("run %d: installer %.3f s, cp -r %.3f s\n", run, installer, cp);
  }
  // 100 MB in 0.25 s prints as 400 MB/s. A ratio above 1 means that the installer was slower than
  // cp.
  std::printf("copy of %d MB: installer %.3f s (%.0f MB/s), cp -r %.3f s, ratio %.2f\n",
              kFiles * kFileSize / 1'000'000, best, kFiles * kFileSize / 1e6 / best, bestCp,
              best / bestCp);
  return 0;
}
