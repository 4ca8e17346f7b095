// The spooler on each kind of sink (a file, a command, a FIFO with a reader)
// beside cat of the same bytes into the same kind of place; the program's
// idle CPU once the job is done; how soon a key press is answered while a
// long job prints (in the program's loop; print_key_answer_bench times it
// through a pseudo terminal); the CPU a job takes while its printer is off.
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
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
#include "printing/spooler_test_support.h"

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
  return spooler_test::Job(bios::kLpt1, copies, data, "Bench", 0);
}

void BindLpt1(std::unique_ptr<bios::PortSink> sink) {
  spooler_test::BindOnly(bios::kLpt1, std::move(sink));
}

void BindLpt1(const std::string& path) { BindLpt1(std::make_unique<bios::FileSink>(path)); }

// A program with its standard input and output on the given descriptors
// (-1: as they are), started without a shell.
pid_t Spawn(std::vector<std::string> args, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Wait(pid_t pid) {
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
}

int OpenOut(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The same bytes through cat, into what the sink writes to: a file; a pipe
// to tee, which writes the file; a FIFO that a cat reads into the file.
double CatMs(const std::string& kind, const std::string& from, const std::string& to,
             const std::string& fifo) {
  const auto start = Clock::now();
  if (kind == "file") {
    const int out = OpenOut(to);
    Wait(Spawn({"cat", from}, -1, out));
    ::close(out);
  } else if (kind == "command") {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t tee = Spawn({"tee", to}, fds[0], null);
    const pid_t cat = Spawn({"cat", from}, -1, fds[1]);
    ::close(fds[0]);
    ::close(fds[1]);
    ::close(null);
    Wait(cat);
    Wait(tee);
  } else {
    const int out = OpenOut(to);
    const pid_t reader = Spawn({"cat", fifo}, -1, out);
    ::close(out);
    const int w = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    Wait(Spawn({"cat", from}, -1, w));
    ::close(w);
    Wait(reader);
  }
  return Ms(Clock::now() - start);
}

// The spooler's idle work until the job is out and the sink has let go of
// it: the command has ended, the FIFO's reader has read the last byte.
double SpoolMs(const std::string& kind, const std::string& data, const std::string& to,
               const std::string& fifo) {
  std::filesystem::remove(to);
  pid_t reader = -1;
  // Held open so that the device is there from the first byte on, whenever
  // the reader gets to opening it.
  int holdOpen = -1;
  bios::CommandSink* command = nullptr;
  if (kind == "file") {
    BindLpt1(to);
  } else if (kind == "command") {
    auto sink = std::make_unique<bios::CommandSink>(std::vector<std::string>{"tee", to});
    command = sink.get();
    BindLpt1(std::move(sink));
  } else {
    const int out = OpenOut(to);
    holdOpen = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    reader = Spawn({"cat", fifo}, -1, out);
    ::close(out);
    BindLpt1(std::make_unique<bios::DeviceSink>(fifo));
  }
  CreateSpooler();
  const auto start = Clock::now();
  SubmitJob(Job(data, 1));
  while (!SpoolerIdle()) SpoolerIdleWork();
  if (command) command->WaitForJobs();
  DisposeSpooler();
  bios::InstallPorts(std::make_unique<bios::PortTable>());  // the FIFO is closed
  Wait(reader);
  const double ms = Ms(Clock::now() - start);
  if (holdOpen >= 0) ::close(holdOpen);
  std::error_code ec;
  if (std::filesystem::file_size(to, ec) != data.size())
    std::printf("WRONG SIZE for %s: %ju\n", kind.c_str(),
                static_cast<uintmax_t>(std::filesystem::file_size(to, ec)));
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  bool InputPending() override { return Await(0); }
  bool WaitForInput(int timeoutMs) override {
    Await(timeoutMs);
    return true;
  }
  void Bell() override {}
  void Suspend() override {}
  void Resume() override {}
  void Press(char key) { (void)!::write(fds_[1], &key, 1); }

 private:
  bool Await(int timeoutMs) {
    pollfd p{fds_[0], POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
  }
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

// Arguments: the size of the throughput job in MiB (default 8) and the
// number of rounds whose median counts (default 5).
int main(int argc, char** argv) {
  const int sizeMiB = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  dos::TempDirForTest dir;
  RegisterPrintJobHeader();
  std::string data(static_cast<size_t>(sizeMiB) << 20, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7 + i / 80) % 251);
  const std::string src = dir.Write("SRC.BIN", data);

  // 1. Throughput on every kind of sink, beside cat of the same bytes into
  // the same kind of place, in the same run.
  const std::string fifo = dir.Path("lp0");
  const std::string catFifo = dir.Path("cat-lp0");
  ::mkfifo(fifo.c_str(), 0600);
  ::mkfifo(catFifo.c_str(), 0600);
  const double mib = static_cast<double>(data.size()) / (1 << 20);
  for (const std::string kind : {"file", "command", "device"}) {
    std::vector<double> spoolMs, catMs;
    for (int round = 0; round < rounds; ++round) {
      spoolMs.push_back(SpoolMs(kind, data, dir.Path("OUT.PRN"), fifo));
      catMs.push_back(CatMs(kind, src, dir.Path("CAT.BIN"), catFifo));
    }
    const double spool = Median(spoolMs), cat = Median(catMs);
    std::printf("%.0f MiB to a %-7s sink: spooler %8.2f ms (%7.1f MB/s), cat %7.2f ms "
                "(%7.1f MB/s); spooler at %.3f of cat's speed (median of %d)\n",
                mib, kind.c_str(), spool, mib * 1.048576 / (spool / 1000), cat,
                mib * 1.048576 / (cat / 1000), cat / spool, rounds);
  }

  // The later parts print copies of one MiB.
  data.resize(1 << 20);

  // 2. and 3. The program's loop: key presses while a long job prints (long
  // enough to outlast the typing), then the CPU it takes while it waits.
  constexpr int kLongCopies = 1024;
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
