// The PDF port killed at every write, sync and rename of a job: no file under
// a final name is ever partial, and the next job in the directory removes
// the temporary the dead program left, but nothing that is not one.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bios/pdf_sink.h"
#include "platform/bios/port_table.h"
#include "platform/dos/kill_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/pdf/pdf_test_support.h"

namespace bios {
namespace {

using dos::TempDirForTest;

// Sorted, because a directory is read in no fixed order and the tests compare whole lists; hidden
// names are included.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Form feeds stand between pages only: Pages(3) has 219 lines and two of them. At 24 or 25 bytes a
// line that is 5450 bytes, more than one 4096-byte block, so pages are set both during the job and
// at its end.
std::string Pages(int count) {
  std::string s;
  for (int page = 1; page <= count; ++page) {
    for (int line = 1; line <= 73; ++line)
      s += "  Seite " + std::to_string(page) + " Zeile " + std::to_string(line) + " \x84\xE1\xC4\xC4\r\n";
    if (page < count) s += '\f';
  }
  return s;
}

// One job through the port as the spooler sends it, to its end.
void PrintJob(const std::string& dir, const std::string& title, int pages) {
  PortTable ports;
  ports.Bind(kLpt2, std::make_unique<PdfSink>(dir));
  ports.BeginJob(kLpt2, title);
  for (const char c : Pages(pages)) {
    // The same byte is offered until the port answers 0x10, so none is skipped.
    while (ports.PrinterWrite(1, static_cast<uint8_t>(c)) != 0x10) {
    }
  }
  ports.EndJob(kLpt2);
  ASSERT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Ready);
}

// A process number no process has now.
pid_t DeadPid() {
  // The child must be reaped: an unreaped one still counts as a process, and kill(pid, 0) would
  // find it. It leaves with _exit so that none of the parent's exit handlers run twice.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(PdfSinkKill, NoPartialPdfAtAnyKillAndTheNextJobRemovesTheLeftover) {
  TempDirForTest tmp;
  const std::string dir = tmp.MakeDir("PDF");
  dos::TKillRun run;
  run.Prepare = [&] {
    // A Bescheid.pdf left from the round before would push the next one to "Bescheid (2).pdf",
    // which the name check below rejects.
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  };
  run.Change = [&] { PrintJob(dir, "Bescheid", 3); };
  int leftovers = 0;
  run.AfterKill = [&](long n) {
    SCOPED_TRACE("killed at point " + std::to_string(n));
    for (const std::string& name : Entries(dir)) {
      if (name.front() == '.') {
        ++leftovers;
        continue;
      }
      ASSERT_EQ(name, "Bescheid.pdf");
      EXPECT_EQ(pdf_test::PdfPages(dir + "/" + name).size(), 3u);
    }
    // The first byte of this job starts its document, and that start clears away the dead writer's
    // temporary.
    PrintJob(dir, "Danach", 1);
    for (const std::string& name : Entries(dir)) EXPECT_NE(name.front(), '.') << name;
    EXPECT_EQ(pdf_test::PdfPages(dir + "/Danach.pdf").size(), 1u);
  };
  const long kills = dos::ForEachKillPoint(run);
  // Without kills or leftovers the checks above would pass having tested nothing.
  ASSERT_GT(kills, 3) << "the job's writes pass no kill point";
  EXPECT_GT(leftovers, 0);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"Bescheid.pdf"}));
}

TEST(PdfSinkKill, OnlyRegularTemporariesOfDeadUnlockedWritersAreRemoved) {
  TempDirForTest tmp;
  const std::string dir = tmp.MakeDir("PDF");
  const std::string dead = std::to_string(DeadPid());
  // The parent process surely runs and is not this one, whose own temporaries are skipped before
  // the process check.
  const std::string alive = std::to_string(::getppid());
  const std::string outside = tmp.Write("fremd.part", "bleibt");
  const auto make = [&](const std::string& name) { tmp.Write("PDF/" + name, "%PDF-1.5 halb"); };
  make(".~Bescheid." + dead + "-0.part");      // goes
  make(".~Bescheid 2.0." + dead + "-12.part");  // goes: dots in the title
  make(".~Bescheid." + alive + "-0.part");     // its writer runs
  // These four miss the pattern: wrong ending, no ".~" in front, no "-N" after the process number,
  // and a process number that is not all digits.
  make(".~Bescheid." + dead + "-0.partial");
  make("Bescheid." + dead + "-0.part");
  make(".~Bescheid." + dead + ".part");
  make(".~Bescheid.x" + dead + "-0.part");
  // Folder, link and FIFO have a perfect name but are not plain files.
  std::filesystem::create_directory(dir + "/.~Ordner." + dead + "-0.part");
  std::filesystem::create_symlink(outside, dir + "/.~Link." + dead + "-0.part");
  ASSERT_EQ(::mkfifo((dir + "/.~Fifo." + dead + "-0.part").c_str(), 0644), 0);
  // A writer on another machine sharing the directory holds its lock.
  make(".~Gesperrt." + dead + "-0.part");
  // A flock belongs to the opened file, so the sink's own open of it conflicts even within this
  // process. The descriptor must stay open until the job is through.
  const int locked = ::open((dir + "/.~Gesperrt." + dead + "-0.part").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(locked, 0);
  ASSERT_EQ(::flock(locked, LOCK_EX), 0);

  PrintJob(dir, "Neu", 1);
  ::close(locked);
  std::vector<std::string> kept = {
      ".~Bescheid." + alive + "-0.part", ".~Bescheid." + dead + "-0.partial",
      ".~Bescheid." + dead + ".part",    ".~Bescheid.x" + dead + "-0.part",
      ".~Fifo." + dead + "-0.part",
      ".~Gesperrt." + dead + "-0.part",  ".~Link." + dead + "-0.part",
      ".~Ordner." + dead + "-0.part",    "Bescheid." + dead + "-0.part",
      "Neu.pdf"};
  // Eleven entries were made, two go and Neu.pdf joins them. Sorting is needed as the process
  // numbers change from run to run.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Entries(dir), kept);
  EXPECT_EQ(std::filesystem::file_size(outside), 6u);
}

}  // namespace
}  // namespace bios
