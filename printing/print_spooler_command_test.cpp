// The spooler on print commands that do not behave: that end at once, read
// part of a job, fail it, or never read. One process per job, no byte
// printed twice, none lost, and no process left behind.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/program.h"
#include "printing/print_jobs_dialog.h"
#include "printing/spooler_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using spooler_test::Job;

// LPT1 bound to a shell script in a temporary directory; every start of the
// script adds a line to STARTS, and what it reads goes to OUT.
class CommandPort : public ::testing::Test {
 protected:
  void Bind(const std::string& body, int restartPauseMs = 60000) {
    bios::CommandSink::RestartPauseMs = restartPauseMs;
    bios::CommandSink::TerminateGraceMs = 100;
    const std::string script = dir.Write(
        "print.sh", "#!/bin/sh\necho >> '" + dir.Path("STARTS") + "'\ncd '" + dir.Dir() + "'\n" + body);
    ::chmod(script.c_str(), 0755);
    auto table = std::make_unique<bios::PortTable>();
    auto sink = std::make_unique<bios::CommandSink>(std::vector<std::string>{script});
    command = sink.get();
    table->Bind(bios::kLpt1, std::move(sink));
    bios::InstallPorts(std::move(table));
    RegisterPrintJobHeader();
    CreateSpooler();
  }
  void TearDown() override {
    DisposeSpooler();
    bios::InstallPorts(std::make_unique<bios::PortTable>());
    bios::CommandSink::RestartPauseMs = 5000;
    bios::CommandSink::TerminateGraceMs = 300;
  }
  // The program's idle work for a while, or until nothing prints.
  void Print(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until && !SpoolerIdle()) SpoolerIdleWork();
  }
  int Starts() const {
    std::ifstream in(dir.Path("STARTS"));
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  std::string Out() const { return store_test::ReadAll(dir.Path("OUT")); }
  TPrintPort& Lpt1() { return *Spooler->Port(bios::kLpt1); }

  dos::TempDirForTest dir;
  bios::CommandSink* command = nullptr;
};

std::string Data(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>('a' + i % 23 + i / 997 % 3);
  return data;
}

// Ended: no such process, or one that is only waiting to be reaped by
// whoever inherited it.
bool Gone(pid_t pid) {
  const auto until = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < until) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');
    if (end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'Z') return true;
    ::usleep(2000);
  }
  return false;
}

// Whatever the job's size (inside the block, or more than the block and the
// pipe hold), a command that ends without reading is started once, the job
// waits with all its bytes and the port reads "Keine Verbindung".
TEST_F(CommandPort, ACommandThatEndsAtOnceIsStartedOncePerPause) {
  for (const size_t size : {size_t{50}, size_t{300000}}) {
    Bind("exit 1\n");
    ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, Data(size))));
    Print(600);
    EXPECT_EQ(Starts(), 1) << size;
    EXPECT_FALSE(SpoolerIdle()) << size;
    EXPECT_EQ(Lpt1().Queue.size(), 1u) << size;
    EXPECT_EQ(Lpt1().StatusText, "Keine Verbindung") << size;
    ::unlink(dir.Path("STARTS").c_str());
    TearDown();
  }
}

// A command that reads 100 bytes and ends: each start after a pause gets
// the next 100 bytes, none twice, none lost, and the job is done when the
// last of them is read.
TEST_F(CommandPort, APartReaderGetsTheRestAfterEachPause) {
  Bind("dd bs=100 count=1 iflag=fullblock status=none >> OUT\n", 60000);
  const std::string data = Data(1000);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, data)));
  Print(400);
  EXPECT_EQ(Starts(), 1);
  EXPECT_TRUE(Out() == data.substr(0, 100));
  EXPECT_EQ(Lpt1().StatusText, "Keine Verbindung");
  TearDown();

  ::unlink(dir.Path("OUT").c_str());
  ::unlink(dir.Path("STARTS").c_str());
  Bind("dd bs=100 count=1 iflag=fullblock status=none >> OUT\n", 50);
  const auto start = Clock::now();
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, data)));
  Print(5000);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  EXPECT_TRUE(SpoolerIdle());
  EXPECT_TRUE(Out() == data);
  EXPECT_EQ(Starts(), 10);
  EXPECT_GE(ms, 9 * 50) << "a restart before its pause was over";
}

// A command that reads the whole job and exits with 1 failed it: the job
// stays, reads as failed in the window, is not printed again, and goes with
// "Alle löschen".
TEST_F(CommandPort, AFailedJobStaysAndIsNotPrintedAgain) {
  Bind("cat >> OUT\nexit 1\n", 50);
  const std::string data = Data(200000);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, data, "Bescheid")));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "next", "Zweiter")));
  term::HeadlessTerminal terminal;
  TApplication app(terminal);
  app.Init();
  ShowPrintJobs();  // open while the job fails
  Print(800);
  EXPECT_EQ(Starts(), 1);
  EXPECT_TRUE(Out() == data);
  EXPECT_EQ(Lpt1().Queue.size(), 2u);
  EXPECT_EQ(Lpt1().StatusText, "Fehlgeschlagen");
  EXPECT_EQ(JobLines(Lpt1())->GetText(0), "1. Fehler: Bescheid");
  app.Redraw();
  app.Flush();
  std::string screen;
  for (int y = 0; y < terminal.Rows(); ++y) screen += terminal.RowText(y) + "\n";
  EXPECT_NE(screen.find("1. Fehler: Bescheid"), std::string::npos) << screen;
  ClearPort(Lpt1());
  EXPECT_TRUE(SpoolerIdle());
  Print(100);
  EXPECT_EQ(Starts(), 1);

  // A command that reads everything and exits with 0 printed the job.
  Bind("cat >> OUT\n");
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 2, "ok")));
  Print(3000);
  EXPECT_TRUE(SpoolerIdle());
  EXPECT_EQ(Starts(), 2);  // one for both copies
  EXPECT_TRUE(Out() == data + "okok");
}

// A command that never reads and never ends holds the job while it prints;
// it is ended when the port is cleared, also when it ignores TERM, and
// when the sink goes with the program's end.
TEST_F(CommandPort, AHangingCommandIsEndedWithItsJob) {
  for (const char* body : {"exec sleep 1000\n", "trap '' TERM\nexec sleep 1000\n"}) {
    Bind(body);
    ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, Data(300000))));
    Print(300);
    EXPECT_EQ(Starts(), 1) << body;
    EXPECT_EQ(Lpt1().Queue.size(), 1u) << body;
    EXPECT_FALSE(SpoolerIdle()) << body;
    const pid_t pid = command->Running();
    ASSERT_GT(pid, 0) << body;
    ClearPort(Lpt1());
    EXPECT_TRUE(Gone(pid)) << body;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "reaped: " << body;
    EXPECT_EQ(command->Running(), -1);
    ::unlink(dir.Path("STARTS").c_str());
    TearDown();
  }

  Bind("exec sleep 1000\n");
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, Data(300000))));
  Print(300);
  const pid_t pid = command->Running();
  ASSERT_GT(pid, 0);
  DisposeSpooler();
  bios::InstallPorts(std::make_unique<bios::PortTable>());
  EXPECT_TRUE(Gone(pid));
  CreateSpooler();
}

// However the program ends, no print command outlives it: its end runs the
// sink's destructor, a crash or a kill ends the command through the
// kernel.
TEST(CommandSinkExit, NoCommandOutlivesTheProgram) {
  dos::TempDirForTest dir;
  for (const char* how : {"exit", "kill"}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      ::close(fds[0]);
      auto table = std::make_unique<bios::PortTable>();
      auto sink = std::make_unique<bios::CommandSink>(std::vector<std::string>{"sleep", "1000"});
      bios::CommandSink* command = sink.get();
      table->Bind(bios::kLpt1, std::move(sink));
      bios::InstallPorts(std::move(table));
      bios::PrinterWrite(0, 'x');
      bios::EndJob(bios::kLpt1);
      const pid_t pid = command->Running();
      (void)!::write(fds[1], &pid, sizeof pid);
      if (std::string(how) == "kill") ::raise(SIGKILL);
      std::exit(0);
    }
    ::close(fds[1]);
    pid_t pid = -1;
    ASSERT_EQ(::read(fds[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid)) << how;
    ::close(fds[0]);
    ::waitpid(program, nullptr, 0);
    ASSERT_GT(pid, 0) << how;
    EXPECT_TRUE(Gone(pid)) << how;
  }
}

}  // namespace
