// How soon a key is answered on the screen while a long job prints, through
// the real input and output path: a program on the framework with the real
// terminal runs in a pseudo terminal, prints a 100 MB job to a file (copy
// after copy), and shows a letter that changes with every key. This side types
// at random moments and times each key until the changed letter arrives.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/bios/port_table.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"
#include "printing/print_spooler.h"
#include "printing/spooler_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJobBytes = 100 * 1000 * 1000;
constexpr int kKeys = 200;

// Letters that end no escape sequence the screen writer sends and that the
// first screen does not show elsewhere.
char LetterFor(int n) {
  static constexpr char kLetters[] = "QRUVWYZ";
  return kLetters[n % 7];
}

// The answer to a key: one cell that changes.
class KeyEcho : public TView {
 public:
  explicit KeyEcho(const TRect& r) : TView(r) {}
  void Draw() override { WriteStr(0, 0, std::string(1, LetterFor(keys)), 1); }
  int keys = 0;
};

// Copies rather than new jobs: making a job of 100 MB is no part of
// printing it, and would be timed with the keys it delays.
std::unique_ptr<TMemoryStream> LongJob(const std::string& data) {
  return spooler_test::Job(bios::kLpt1, 100, data, "Lang", 0);
}

class PrintingApp : public TApplication {
 public:
  PrintingApp(term::Terminal& terminal, std::string out)
      : TApplication(terminal), out_(std::move(out)), data_(kJobBytes, 'x') {
    for (size_t i = 0; i < data_.size(); i += 81) data_[i] = '\n';
  }
  void Init() override {
    TApplication::Init();
    echo = deskTop->Insert(std::make_unique<KeyEcho>(TRect(10, 5, 11, 6)));
    Submit();
  }
  void Idle() override {
    TApplication::Idle();
    SpoolerIdleWork();
    // A new job as soon as one is out, so that the printer never rests.
    if (SpoolerIdle()) Submit();
  }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.charCode == 'k') {
      if (!SpoolerIdle()) ++keysWhilePrinting;
      ++echo->keys;
      echo->DrawView();
      ClearEvent(event);
    }
    TApplication::HandleEvent(event);
  }
  KeyEcho* echo = nullptr;
  int jobs = 0;
  int keysWhilePrinting = 0;

 private:
  void Submit() {
    std::error_code ec;
    std::filesystem::remove(out_, ec);
    SubmitJob(LongJob(data_));
    ++jobs;
  }
  std::string out_;
  std::string data_;
};

int RunApp(const std::string& dir) {
  RegisterPrintJobHeader();
  spooler_test::BindOnly(bios::kLpt1, std::make_unique<bios::FileSink>(dir + "/LPT1.PRN"));
  CreateSpooler();
  std::unique_ptr<term::Terminal> terminal = term::OpenTerminal();
  if (!terminal) return 2;
  int jobs = 0, whilePrinting = 0;
  {
    PrintingApp app(*terminal, dir + "/LPT1.PRN");
    app.Init();
    app.Run();
    jobs = app.jobs;
    whilePrinting = app.keysWhilePrinting;
  }
  DisposeSpooler();
  terminal.reset();
  std::ofstream(dir + "/RESULT") << jobs << " " << whilePrinting << "\n";
  return 0;
}

// Reads what the program sent until it contains the wanted byte or the time
// is up; false on a time-out.
bool ReadUntil(int fd, char wanted, int timeoutMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    if (std::find(buf, buf + n, wanted) != buf + n) return true;
  }
}

void Drain(int fd) {
  char buf[4096];
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 0) > 0 && ::read(fd, buf, sizeof buf) > 0) {
  }
}

// One run of the program in a pseudo terminal, printing into dir; false
// when it did not answer.
bool Measure(const char* self, const dos::TempDirForTest& dir, const char* where) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return false;
  if (pid == 0) {
    ::setenv("TERM", "xterm", 1);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    ::execl(exe.c_str(), self, "--app", dir.Path("").c_str(), nullptr);
    ::_exit(127);
  }
  if (!ReadUntil(master, LetterFor(0), 5000)) {
    std::printf("the program did not start\n");
    return false;
  }
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pause(2000, 12000);  // microseconds
  std::vector<double> answers;
  for (int i = 1; i <= kKeys; ++i) {
    ::usleep(static_cast<useconds_t>(pause(random)));
    Drain(master);
    const auto sent = Clock::now();
    const char key = 'k';
    if (::write(master, &key, 1) != 1) break;
    if (!ReadUntil(master, LetterFor(i), 2000)) {
      std::printf("key %d not answered\n", i);
      break;
    }
    answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  const char quit[] = "\x1bx";  // Alt+X
  (void)!::write(master, quit, 2);
  const auto waitUntil = Clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    Drain(master);
    if (Clock::now() > waitUntil) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    ::usleep(1000);
  }
  ::close(master);
  int jobs = 0, whilePrinting = 0;
  std::ifstream(dir.Path("RESULT")) >> jobs >> whilePrinting;
  if (answers.empty()) return false;
  std::sort(answers.begin(), answers.end());
  std::printf("keys answered through a pseudo terminal while a 100 MB job prints to a file %s: "
              "%zu keys (%d while printing), median %.3f ms, 90th percentile %.3f ms, "
              "worst %.3f ms\n",
              where, answers.size(), whilePrinting, answers[answers.size() / 2],
              answers[answers.size() * 9 / 10], answers.back());
  return true;
}

}  // namespace

// The file on the disk of the temporary directory, and in memory (where
// the kernel never holds a write back to let the disk catch up).
int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--app") return RunApp(argv[2]);
  bool ok = true;
  {
    dos::TempDirForTest dir;
    ok = Measure(argv[0], dir, "on disk") && ok;
  }
  if (::access("/dev/shm", W_OK) == 0) {
    ::setenv("TMPDIR", "/dev/shm", 1);
    dos::TempDirForTest dir;
    ok = Measure(argv[0], dir, "in memory (/dev/shm)") && ok;
  }
  return ok ? 0 : 1;
}
