// The spooler on a file sink beside cat of the same bytes; the program's
// idle CPU once the job is done; how soon a key press is answered while a
// long job prints; the CPU a job takes while its printer is off.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios/port_table.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/terminal.h"
#include "platform/tv/program.h"
#include "printing/print_spooler.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::unique_ptr<TMemoryStream> Job(const std::string& data, int copies) {
  TJobHeaderRec rec;
  rec.SetPortIndex(bios::kLpt1);
  rec.SetCopies(static_cast<uint16_t>(copies));
  rec.SetTitle("Bench");
  auto job = NewPrintJob(rec);
  job->Write(data.data(), static_cast<uint32_t>(data.size()));
  return job;
}

void BindLpt1(const std::string& path) {
  auto table = std::make_unique<bios::PortTable>();
  table->Bind(bios::kLpt1, std::make_unique<bios::FileSink>(path));
  bios::InstallPorts(std::move(table));
}

double CatMs(const std::string& from, const std::string& to) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char cat[] = "cat";
  std::string src = from;
  char* argv[] = {cat, src.data(), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double ms = Ms(Clock::now() - start);
  posix_spawn_file_actions_destroy(&actions);
  return ms;
}

// A terminal whose input is a pipe: Poll really waits, as on a terminal.
class PipeTerminal : public term::Terminal {
 public:
  PipeTerminal() { (void)::pipe(fds_); }
  ~PipeTerminal() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int Columns() const override { return 80; }
  int Rows() const override { return 25; }
  bool HasColour() const override { return true; }
  void Update(const term::ScreenBuffer&) override {}
  void SetCursor(int, int, bool, bool) override {}
  bool Poll(term::InputEvent& event, int timeoutMs) override {
    pollfd p{fds_[0], POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    uint8_t key = 0;
    if (::read(fds_[0], &key, 1) != 1) return false;
    event = term::InputEvent{};
    event.kind = term::InputKind::Key;
    event.keyCode = key == 'q' ? kbAltX : key;
    return true;
  }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void Press(char key) { (void)!::write(fds_[1], &key, 1); }

 private:
  int fds_[2] = {-1, -1};
};

// The program's loop with the spooler in its idle work, noting when keys
// arrive.
class BenchApp : public TApplication {
 public:
  using TApplication::TApplication;
  void Idle() override {
    TApplication::Idle();
    SpoolerIdleWork();
    busy = !SpoolerIdle();
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == 'k') {
      arrivals.push_back(Clock::now());
      ClearEvent(event);
    }
    TApplication::HandleEvent(event);
  }
  std::vector<Clock::time_point> arrivals;
  // For the typist's thread, which must not look at the spooler itself.
  std::atomic<bool> busy{true};
};

}  // namespace

int main() {
  dos::TempDirForTest dir;
  RegisterPrintJobHeader();
  std::string data(1 << 20, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7 + i / 80) % 251);
  const std::string src = dir.Write("SRC.BIN", data);

  // 1. Throughput: the spooler's idle work until the job is out, beside cat.
  std::vector<double> spoolMs, catMs;
  for (int round = 0; round < 5; ++round) {
    const std::string out = dir.Path("LPT1.PRN");
    std::filesystem::remove(out);
    BindLpt1(out);
    CreateSpooler();
    const auto start = Clock::now();
    SubmitJob(Job(data, 1));
    while (!SpoolerIdle()) SpoolerIdleWork();
    spoolMs.push_back(Ms(Clock::now() - start));
    DisposeSpooler();
    bios::InstallPorts(std::make_unique<bios::PortTable>());
    if (std::filesystem::file_size(out) != data.size()) std::printf("WRONG SIZE\n");
    catMs.push_back(CatMs(src, dir.Path("CAT.BIN")));
  }
  std::sort(spoolMs.begin(), spoolMs.end());
  std::sort(catMs.begin(), catMs.end());
  const double spool = spoolMs[2], cat = catMs[2];
  std::printf("1 MiB to a file sink: spooler %.2f ms, cat %.2f ms (median of 5); "
              "spooler at %.2f of cat's speed (%.0f MB/s)\n",
              spool, cat, cat / spool, 1.048576 / (spool / 1000));

  // 2. and 3. The program's loop: key presses while a long job prints (long
  // enough to outlast the typing), then the CPU it takes while it waits.
  constexpr int kLongCopies = 256;
  BindLpt1(dir.Path("LONG.PRN"));
  CreateSpooler();
  PipeTerminal terminal;
  BenchApp app(terminal);
  app.Init();
  SubmitJob(Job(data, kLongCopies));
  std::vector<Clock::time_point> pressed;
  std::atomic<bool> printingSeen{false};
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int i = 0; i < 20; ++i) {
      pressed.push_back(Clock::now());
      terminal.Press('k');
      std::this_thread::sleep_for(std::chrono::milliseconds(37));
    }
    printingSeen = app.busy.load();
    while (app.busy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double cpu0 = CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double cpu = CpuSeconds() - cpu0;
    std::printf("idle CPU after the job: %.1f ms in 3 s (%.3f %%)\n", cpu * 1000, cpu / 3 * 100);
    terminal.Press('q');
  });
  const auto printStart = Clock::now();
  app.Run();
  typist.join();
  double worst = 0, sum = 0;
  const size_t n = std::min(pressed.size(), app.arrivals.size());
  for (size_t i = 0; i < n; ++i) {
    const double l = Ms(app.arrivals[i] - pressed[i]);
    worst = std::max(worst, l);
    sum += l;
  }
  std::printf("key presses while printing %d MiB: %zu of %zu answered, mean %.2f ms, worst %.2f ms "
              "(still printing at the last: %s)\n",
              kLongCopies, n, pressed.size(), n ? sum / n : 0.0, worst, printingSeen ? "yes" : "no");
  std::printf("%d MiB printed in %.0f ms of program time\n", kLongCopies,
              Ms(Clock::now() - printStart) - 3200);
  DisposeSpooler();

  // 4. A printer that is off: the job waits, and the idle work naps.
  BindLpt1(dir.Path("NO-SUCH-DIR/LPT1.PRN"));
  CreateSpooler();
  SubmitJob(Job(data, 1));
  const double offCpu0 = CpuSeconds();
  const auto offStart = Clock::now();
  int passes = 0;
  while (Clock::now() - offStart < std::chrono::seconds(2)) {
    SpoolerIdleWork();
    ++passes;
  }
  const double offCpu = CpuSeconds() - offCpu0;
  std::printf("a job waiting 2 s for a printer that is off: %d idle passes, %.1f ms CPU (%.2f %%)\n",
              passes, offCpu * 1000, offCpu / 2 * 100);
  DisposeSpooler();
  return 0;
}
