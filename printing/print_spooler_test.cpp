#include "printing/print_spooler.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "common/program_commands.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/program.h"
#include "platform/tv/test_bytes.h"
#include "printing/spooler_test_support.h"

using bios::SinkState;
using spooler_test::FakePorts;
using spooler_test::Job;

namespace {

TEST(PrintJobHeaderTest, JobStartsWithTypeAndThirtyOneBytes) {
  RegisterPrintJobHeader();
  auto job = Job(bios::kCom2, 3, "", "Steuer");
  // Numbers are stored low byte first, so 1006 (0x03EE) reads ee03. The title is a length byte and
  // 24 characters padded with zeros: 6 + 25 = 31 bytes after the type.
  EXPECT_EQ(ToHex(job->Bytes()), ToHex(Hex("ee03"            // 1006
                                            "0400 0300 0100"  // COM2, 3 copies, automatic feed
                                            "06 537465756572" // "Steuer"
                                            "000000000000000000000000000000000000")));
  EXPECT_EQ(job->GetSize(), kJobHeaderSize);
  // The position is left behind the header, so the job's data can be written straight on.
  EXPECT_EQ(job->GetPos(), kJobHeaderSize);
}

TEST(PrintSpoolerTest, CopiesPrintInARowAndTheHeaderCountsDown) {
  FakePorts ports{bios::kLpt1};
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 3, "abc")));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "Z")));
  TPrintPort& lpt1 = ports.Port(bios::kLpt1);
  std::vector<int> stored;  // the header in the job's stream at each copy's start
  for (int pass = 0; pass < 100 && PortsBusy; ++pass) {
    // Sent is 0 only until a copy's first byte is read, and the queue holds two jobs only while
    // the first one prints, so each copy of "abc" is noted once.
    if (lpt1.Sent == 0 && lpt1.Queue.size() == 2) stored.push_back(lpt1.HeaderOf(0)->Rec.Copies());
    Spooler->PumpAll();
  }
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got, "abcabcabcZ");
  // StartNextJob lowers the count before a copy prints: 3 is stored as 2 at once, and the copy
  // that starts with 0 is the last.
  EXPECT_EQ(stored, (std::vector<int>{2, 1, 0}));
  // A file or a command hears of the end once per job, not per copy.
  EXPECT_EQ(ports.sinks[bios::kLpt1]->jobsEnded, 2);
  EXPECT_TRUE(lpt1.Queue.empty());
  EXPECT_EQ(lpt1.CurrentJob, nullptr);
  EXPECT_TRUE(SpoolerIdle());
}

TEST(PrintSpoolerTest, JobsThatCannotPrintAreDropped) {
  FakePorts ports{bios::kLpt1};
  std::string damaged = Job(bios::kLpt1, 1, "data")->Bytes();
  damaged[0] = 0x77;  // not the header's type number
  // Each case fails at a different check: the size in QueueJob, the copy count, the port lookup,
  // the header read and the null test.
  std::vector<std::pair<const char*, std::unique_ptr<TMemoryStream>>> cases;
  cases.emplace_back("header only", Job(bios::kLpt1, 1, ""));
  cases.emplace_back("no copies", Job(bios::kLpt1, 0, "data"));
  cases.emplace_back("port 5", Job(5, 1, "data"));
  cases.emplace_back("damaged header", std::make_unique<TMemoryStream>(damaged));
  cases.emplace_back("no job", nullptr);
  for (auto& [what, job] : cases) {
    EXPECT_FALSE(SubmitJob(std::move(job))) << what;
    EXPECT_TRUE(SpoolerIdle()) << what;
  }
  // Without a spooler the job goes too.
  DisposeSpooler();
  EXPECT_FALSE(SubmitJob(Job(bios::kLpt1, 1, "data")));
  CreateSpooler();
}

TEST(PrintSpoolerTest, AOneByteJobSendsItsByte) {
  FakePorts ports{bios::kLpt1};
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "\x0C")));
  // Sent reaches ToSend as soon as the only byte is read, so the step that delivers it must also
  // end the job.
  EXPECT_EQ(ports.PumpUntilIdle(), 1);
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got, "\x0C");
}

TEST(PrintSpoolerTest, PortsPrintInterleavedByteByByte) {
  FakePorts ports{bios::kLpt1, bios::kCom1};
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "AB")));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "CD")));
  ASSERT_TRUE(SubmitJob(Job(bios::kCom1, 1, "xyz")));
  // The first job of a port starts inside SubmitJob, so both mask bits are set before any pass.
  EXPECT_EQ(PortsBusy, 1 | 8);
  ports.PumpUntilIdle();
  // A pass serves LPT1 before COM1. "AB" ends in the second pass and the same step loads "CD", so
  // 'C' follows in the third without a gap.
  const std::vector<std::pair<int, char>> expected = {
      {0, 'A'}, {3, 'x'}, {0, 'B'}, {3, 'y'}, {0, 'C'}, {3, 'z'}, {0, 'D'}};
  EXPECT_EQ(ports.log, expected);
  // The serial port is set up at each submission: 110 baud, 8N1.
  EXPECT_EQ(ports.sinks[bios::kCom1]->serialParams, std::vector<uint8_t>{3});
}

TEST(PrintSpoolerTest, AnUnreadyPrinterHoldsItsByteAndResumesWithIt) {
  FakePorts ports{bios::kLpt1};
  auto& sink = *ports.sinks[bios::kLpt1];
  TPrintPort& lpt1 = ports.Port(bios::kLpt1);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "12345")));
  Spooler->PumpAll();
  Spooler->PumpAll();
  ASSERT_EQ(sink.got, "12");
  EXPECT_EQ(lpt1.StatusText, "Druck läuft"_cp);
  const struct {
    SinkState state;
    const char* text;
  } outages[] = {{SinkState::Missing, "Keine Verbindung"},
                 {SinkState::Full, "Kein Papier"},
                 {SinkState::Off, "Ausgeschaltet"}};
  for (const auto& o : outages) {
    sink.state = o.state;
    // The first refused pass has already read '3' into Pending. NeedByte stays false, so all 15
    // passes offer that same byte and none reads '4'.
    for (int i = 0; i < 5; ++i) Spooler->PumpAll();
    EXPECT_EQ(sink.got, "12") << o.text;
    EXPECT_EQ(lpt1.StatusText, o.text);
  }
  sink.state = SinkState::Ready;
  ports.PumpUntilIdle();
  EXPECT_EQ(sink.got, "12345");
}

TEST(PrintSpoolerTest, EveryByteArrivesOnceAlsoWhenWritesAreRefused) {
  const std::string data = "\x1B@ report lines\r\n\x0C\x1B@";  // ends in its exit sequence
  // One parallel and one serial port, as each kind has its own class.
  for (int port : {bios::kLpt2, bios::kCom2}) {
    FakePorts ports{port};
    ports.sinks[port]->refuseEvery = 3;
    ASSERT_TRUE(SubmitJob(Job(port, 2, data)));
    ports.PumpUntilIdle();
    // The end of a copy is checked only after a byte was taken, so a refused last byte still goes
    // out before the second copy begins.
    EXPECT_EQ(ports.sinks[port]->got, data + data) << port;
  }
}

// Long jobs are read from their streams in blocks and a file collects what
// it takes in blocks of its own: no byte may be lost, doubled or moved at
// the edges of either, at the start of a copy or where a refused byte waits.
TEST(PrintSpoolerTest, LongJobsArriveByteForByte) {
  FakePorts ports{bios::kCom1};
  dos::TempDirForTest dir;
  bios::Ports().Bind(bios::kLpt1, std::make_unique<bios::FileSink>(dir.Path("LPT1.PRN")));
  ports.sinks[bios::kCom1]->refuseEvery = 7;
  // More than one block, so the file sink has to handle a full block and a partial one.
  std::string data(bios::FileSink::kBlockSize + 1234, '\0');
  // i * 31 alone repeats every 256 bytes and would hide a shift by that much or a multiple. The
  // second term breaks this: byte 0 is 0, but byte 512 is 1.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 + i / 509);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 2, data)));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "end")));
  ASSERT_TRUE(SubmitJob(Job(bios::kCom1, 2, data.substr(0, 3000))));
  for (int i = 0; i < 1000 && !SpoolerIdle(); ++i) SpoolerIdleWork();
  ASSERT_TRUE(SpoolerIdle());
  // The second job must extend the file that the first one closed, not replace it.
  EXPECT_TRUE(store_test::ReadAll(dir.Path("LPT1.PRN")) == data + data + "end");
  EXPECT_TRUE(ports.sinks[bios::kCom1]->got == data.substr(0, 3000) + data.substr(0, 3000));
}

TEST(PrintSpoolerTest, ThePrintScreenByteIsSetWhileLpt1Prints) {
  FakePorts ports{bios::kLpt1, bios::kCom1};
  ASSERT_TRUE(SubmitJob(Job(bios::kCom1, 1, "serial")));
  EXPECT_EQ(bios::PrintScreenStatus(), 0);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "ab")));
  EXPECT_EQ(bios::PrintScreenStatus(), 1);
  Spooler->PumpAll();
  Spooler->PumpAll();
  // The step that sends 'b' finds the queue empty and clears the byte at once, while COM1 has sent
  // two of its six bytes.
  EXPECT_EQ(bios::PrintScreenStatus(), 0);  // LPT1 done, COM1 still printing
  EXPECT_EQ(PortsBusy, 8);
}

TEST(PrintSpoolerTest, DeleteRushAndClearKeepThePrintingJob) {
  FakePorts ports{bios::kLpt1};
  for (const char* d : {"0", "1", "2", "3", "4"}) ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, d)));
  TPrintPort& lpt1 = ports.Port(bios::kLpt1);
  // Each job holds one character, so the last byte of its stream names it.
  auto order = [&] {
    std::string s;
    for (auto& job : lpt1.Queue) s += job->Bytes().back();
    return s;
  };
  DeleteJob(lpt1, 0);  // the printing job stays
  RushJob(lpt1, 1);    // already next
  RushJob(lpt1, 0);
  RushJob(lpt1, 9);
  DeleteJob(lpt1, 9);
  EXPECT_EQ(order(), "01234");
  // Job 4 is taken out and put back at index 1, behind the printing job; the others keep their
  // order.
  RushJob(lpt1, 4);
  EXPECT_EQ(order(), "04123");
  DeleteJob(lpt1, 2);
  EXPECT_EQ(order(), "0423");
  // CurrentJob is a plain pointer to the front stream. Erasing and inserting behind it move only
  // the owning pointers, so it must stay valid.
  EXPECT_EQ(lpt1.CurrentJob, lpt1.Queue.front().get());
  ports.PumpUntilIdle();
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got, "0423");

  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "long job")));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "next")));
  // One pass sends just the 'l' of "long job", which therefore stays in the sink's text after the
  // clear.
  Spooler->PumpAll();
  ClearPort(lpt1);
  EXPECT_TRUE(SpoolerIdle());
  EXPECT_TRUE(lpt1.Queue.empty());
  EXPECT_EQ(ports.sinks[bios::kLpt1]->jobsEnded, 5);  // four done, one cut short
  // The next job starts afresh, not with the byte read before the clear.
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "new")));
  ports.PumpUntilIdle();
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got, "0423lnew");
}

TEST(PrintSpoolerTest, IdleWorkRunsWithoutWaitingOnlyWhilePrinting) {
  FakePorts ports{bios::kLpt1};
  const std::string data(100000, 'x');
  ports.sinks[bios::kLpt1]->state = SinkState::Off;
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, data)));
  // A printer that is off still keeps the loop from waiting for a key, so
  // that it is noticed when it is switched on.
  SpoolerIdleWork();
  EXPECT_TRUE(TProgram::idleWithoutWaiting);
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got, "");
  ports.sinks[bios::kLpt1]->state = SinkState::Ready;
  SpoolerIdleWork();
  // The burst is limited by time, so this call may or may not finish the job; the flag has to
  // agree with either outcome.
  EXPECT_EQ(TProgram::idleWithoutWaiting, !SpoolerIdle());
  for (int i = 0; i < 1000 && !SpoolerIdle(); ++i) SpoolerIdleWork();
  EXPECT_TRUE(SpoolerIdle());
  EXPECT_FALSE(TProgram::idleWithoutWaiting);
  EXPECT_EQ(ports.sinks[bios::kLpt1]->got.size(), data.size());
}

// A key that arrives ends the burst, which would otherwise send the whole
// job; the next burst goes on where it stopped.
TEST(PrintSpoolerTest, InputEndsTheBurst) {
  FakePorts ports{bios::kLpt1};
  term::HeadlessTerminal terminal;
  TApplication app(terminal);
  const int budget = BurstBudgetMs;
  BurstBudgetMs = 60000;
  const std::string data(2000000, 'x');
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, data)));
  terminal.FeedKey('a');
  SpoolerIdleWork();
  const size_t sentBeforeTheKey = ports.sinks[bios::kLpt1]->got.size();
  EXPECT_GT(sentBeforeTheKey, 0u);
  EXPECT_LT(sentBeforeTheKey, data.size());
  term::InputEvent key;
  ASSERT_TRUE(terminal.Poll(key, 0));
  SpoolerIdleWork();
  EXPECT_TRUE(ports.sinks[bios::kLpt1]->got == data);
  BurstBudgetMs = budget;
}

// A file takes whole blocks from the job, also across copies and beside a
// port that takes a byte at a time; the status and the window's news are
// those of bytes sent one by one.
TEST(PrintSpoolerTest, BlocksKeepTheStatusAndTheNewsOfBytes) {
  FakePorts ports{bios::kCom1};
  dos::TempDirForTest dir;
  bios::Ports().Bind(bios::kLpt1, std::make_unique<bios::FileSink>(dir.Path("LPT1.PRN")));
  const std::string data(3 * bios::FileSink::kBlockSize / 2, 'b');
  struct Listener : TView {
    Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmPrintJobsChanged) ++jobsChanged;
    }
    int jobsChanged = 0;
  };
  term::HeadlessTerminal terminal;
  TApplication app(terminal);
  app.Init();
  Listener* listener = app.Insert(std::make_unique<Listener>());
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 2, data)));
  ASSERT_TRUE(SubmitJob(Job(bios::kCom1, 1, "serial")));
  const int queued = listener->jobsChanged;
  EXPECT_EQ(queued, 2);
  TPrintPort& lpt1 = ports.Port(bios::kLpt1);
  Spooler->PumpAll();  // the file opens for the first byte
  Spooler->PumpAll();  // and takes a block
  EXPECT_EQ(lpt1.Sent, static_cast<int32_t>(bios::FileSink::kBlockSize));
  EXPECT_EQ(lpt1.StatusText, "Druck läuft"_cp);
  ports.PumpUntilIdle();
  EXPECT_EQ(listener->jobsChanged - queued, 3);  // LPT1 after each copy, COM1 at its end
  EXPECT_TRUE(store_test::ReadAll(dir.Path("LPT1.PRN")) == data + data);
  EXPECT_EQ(ports.sinks[bios::kCom1]->got, "serial");
}

TEST(PrintPortTest, StatusTexts) {
  TParallelPort lpt(0);
  // Rows that differ in one bit show its effect: 0x30 and 0xB0 read alike, while adding 0x08 to
  // 0x30 changes the text to "Kein Papier".
  const struct {
    uint8_t status;
    std::string text;
  } parallel[] = {{0x10, "Druck läuft"_cp}, {0x90, "ON-LINE"}, {0x18, "OFF-LINE"},
                  {0x80, "Ausgeschaltet"}, {0xC8, "Ausgeschaltet"}, {0x30, "Keine Verbindung"},
                  {0xB0, "Keine Verbindung"}, {0x38, "Kein Papier"}, {0x02, "Nicht vorhanden"},
                  {0x19, " "}};
  for (const auto& c : parallel) {
    lpt.Status = c.status;
    lpt.UpdateStatusText();
    EXPECT_EQ(lpt.StatusText, c.text) << int(c.status);
    EXPECT_EQ(lpt.StatusParams.at(0).text, lpt.StatusText);
  }
  TSerialPort com(1, 3);
  // A value without a text of its own is shown in decimal: 0x30 gives "48".
  const struct {
    uint8_t status;
    const char* text;
  } serial[] = {{0x00, "Keine Verbindung"}, {0x20, "Ok"}, {0x30, "48"}, {0x80, "128"}};
  for (const auto& c : serial) {
    com.Status = c.status;
    com.UpdateStatusText();
    EXPECT_EQ(com.StatusText, c.text) << int(c.status);
  }
  // The status is still 0x80 from the last row, so "Maus" has to win over "128".
  com.MouseHere = true;
  com.UpdateStatusText();
  EXPECT_EQ(com.StatusText, "Maus");
}

TEST(PrintPortTest, APortWithoutSinkReadsNichtVorhanden) {
  FakePorts ports{bios::kLpt1};
  TPrintPort& lpt3 = ports.Port(bios::kLpt3);
  // SubmitJob checks the job and its port index, not whether a sink is bound, so the job is
  // accepted and then waits.
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt3, 1, "x")));
  Spooler->PumpAll();
  EXPECT_EQ(lpt3.StatusText, "Nicht vorhanden");
  EXPECT_EQ(lpt3.Queue.size(), 1u);  // waits until the user deletes it
  EXPECT_FALSE(SpoolerIdle());
}

TEST(PrintPortTest, MasksAndTheMousePort) {
  const struct {
    bios::MouseInformation mouse;
    // The second number picks the port only when the first is 2: 4 gives port 0 and 3 gives port
    // 1. Other pairs give 255, which matches neither.
    uint8_t port;
  } mice[] = {{{2, 4}, 0}, {{2, 3}, 1}, {{2, 5}, 255}, {{4, 4}, 255}, {{4, 0}, 255}};
  for (const auto& m : mice) {
    bios::SetMouseInformation(m.mouse);
    EXPECT_EQ(MousePort(), m.port);
  }
  // The mouse data must be set before the ports are constructed.
  bios::SetMouseInformation({2, 4});
  EXPECT_TRUE(TSerialPort(0, 3).MouseHere);
  EXPECT_FALSE(TSerialPort(1, 3).MouseHere);
  bios::SetMouseInformation({});
  TPrintSpooler spooler;
  // Each mask must be 1 shifted by the port's index, because the burst turns the lowest set bit of
  // PortsBusy back into an index into Ports.
  const int masks[] = {1, 2, 4, 8, 16};
  for (int i = 0; i < TPrintSpooler::kPortCount; ++i) {
    EXPECT_EQ(spooler.Port(i)->Mask, masks[i]);
    EXPECT_EQ(spooler.Port(i)->PortIndex(), i);
    EXPECT_EQ(spooler.Port(i)->StatusText, "???");
  }
}

TEST(PrintPortDeathTest, APortNumberOutsideTheTableStops) {
  // The constructor ends the process, so the statement runs in a child process and its error
  // output is matched against this part of the message.
  EXPECT_DEATH(TParallelPort(3), "parallelen Ausgang");
  EXPECT_DEATH(TSerialPort(2, 3), "seriellen Ausgang");
}

}  // namespace
