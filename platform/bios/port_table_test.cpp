#include "platform/bios/port_table.h"

#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/dos/temp_dir_for_test.h"

namespace bios {
namespace {

using dos::TempDirForTest;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Status bytes as the running-jobs window reads them.
constexpr uint8_t kOnLine = 0x90, kPrinting = 0x10, kSwitchedOff = 0xC8, kNotConnected = 0x30,
                  kMissingPort = 0x02;

TEST(PortTable, FileSinkAppendsBytesInOrder) {
  TempDirForTest tmp;
  tmp.Write("OUT.PRN", "old\n");
  PortTable ports;
  ports.Bind(kLpt2, std::make_unique<FileSink>(tmp.Path("OUT.PRN")));
  EXPECT_EQ(ports.PrinterStatus(1), kOnLine);
  for (const char c : std::string("\x1B@Zeile\r\n")) EXPECT_EQ(ports.PrinterWrite(1, c), kPrinting);
  ports.EndJob(kLpt2);
  EXPECT_EQ(ReadFile(tmp.Path("OUT.PRN")), "old\n\x1B@Zeile\r\n");
}

TEST(PortTable, UnboundAndUnreachablePortsReportWhatAPrinterWould) {
  TempDirForTest tmp;
  PortTable ports;
  ports.Bind(kLpt1, std::make_unique<DeviceSink>(tmp.Path("no-such-device")));
  ports.Bind(kLpt2, std::make_unique<CommandSink>(std::vector<std::string>{"no-such-program-xy"}));
  ports.Bind(kCom2, std::make_unique<DeviceSink>(tmp.Path("no-such-line")));
  const struct {
    uint16_t port;
    uint8_t status;
  } parallel[] = {{0, kNotConnected}, {1, kNotConnected}, {2, kMissingPort}, {7, kMissingPort}};
  for (const auto& c : parallel) {
    EXPECT_EQ(ports.PrinterStatus(c.port), c.status) << c.port;
    // The spooler would send the byte again: the status is not that of a byte taken.
    EXPECT_NE(ports.PrinterWrite(c.port, 'x'), kPrinting) << c.port;
  }
  EXPECT_EQ(ports.SerialStatus(0) & 0xFF, 0);  // COM1 unbound: no modem lines
  EXPECT_EQ(ports.SerialStatus(1) & 0xFF, 0);
  EXPECT_EQ(ports.SerialSend(1, 'x') & kLineTransmitEmpty, 0);
}

TEST(PortTable, CommandSinkGetsOneStandardInputPerJob) {
  TempDirForTest tmp;
  const std::string out = tmp.Path("JOB");
  auto sink = std::make_unique<CommandSink>(
      std::vector<std::string>{"dd", "of=" + out, "status=none"});
  CommandSink* command = sink.get();
  PortTable ports;
  ports.Bind(kLpt3, std::move(sink));

  EXPECT_EQ(ports.PrinterStatus(2), kOnLine);
  for (const char c : std::string("first job")) ASSERT_EQ(ports.PrinterWrite(2, c), kPrinting);
  ports.EndJob(kLpt3);
  command->WaitForJobs();
  EXPECT_EQ(ReadFile(out), "first job");

  // dd truncates its output: a second process has the second job alone.
  for (const char c : std::string("2nd")) ASSERT_EQ(ports.PrinterWrite(2, c), kPrinting);
  ports.EndJob(kLpt3);
  command->WaitForJobs();
  EXPECT_EQ(ReadFile(out), "2nd");
}

std::string ReadAvailable(int fd) {
  std::string got;
  char buf[16384];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

TEST(PortTable, DeviceStatusFollowsTheDeviceAndRecovers) {
  TempDirForTest tmp;
  const std::string fifo = tmp.Path("lp0");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PortTable ports;
  ports.Bind(kLpt1, std::make_unique<DeviceSink>(fifo));

  EXPECT_EQ(ports.PrinterStatus(0), kSwitchedOff);  // nobody reads: the printer is off
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(ports.PrinterStatus(0), kOnLine);
  for (const char c : std::string("ABC")) EXPECT_EQ(ports.PrinterWrite(0, c), kPrinting);
  // Collected, and handed on at the job's end.
  EXPECT_EQ(ReadAvailable(reader), "");
  ports.EndJob(kLpt1);
  EXPECT_EQ(ports.JobState(kLpt1), SinkState::Ready);
  EXPECT_EQ(ReadAvailable(reader), "ABC");

  // Fill the block and the pipe: the byte that does not fit is busy and
  // must be sent again.
  const size_t pipeSize = static_cast<size_t>(::fcntl(reader, F_GETPIPE_SZ));
  size_t taken = 0;
  uint8_t status = 0;
  while ((status = ports.PrinterWrite(0, 'x')) == kPrinting && taken < (1 << 22)) ++taken;
  EXPECT_EQ(status & 0x28, 0x08) << "a busy byte must read as failed";
  EXPECT_EQ(ports.PrinterStatus(0), kPrinting) << "busy, but still selected";
  EXPECT_EQ(taken, BlockSink::kBlockSize + pipeSize);
  std::string got = ReadAvailable(reader);
  EXPECT_EQ(ports.PrinterWrite(0, 'y'), kPrinting);
  ports.EndJob(kLpt1);
  for (int i = 0; i < 100 && ports.JobState(kLpt1) == SinkState::Busy; ++i)
    got += ReadAvailable(reader);
  got += ReadAvailable(reader);
  EXPECT_TRUE(got == std::string(taken, 'x') + "y");

  // Unplugged with a byte collected: it waits, and goes when the device is back.
  EXPECT_EQ(ports.PrinterWrite(0, 'q'), kPrinting);
  ::close(reader);
  ports.EndJob(kLpt1);
  EXPECT_EQ(ports.JobState(kLpt1), SinkState::Off);
  EXPECT_EQ(ports.PrinterStatus(0), kSwitchedOff);
  EXPECT_NE(ports.PrinterWrite(0, 'z'), kPrinting);
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // plugged in again
  EXPECT_EQ(ports.JobState(kLpt1), SinkState::Ready);
  EXPECT_EQ(ReadAvailable(reader), "q");
  EXPECT_EQ(ports.PrinterStatus(0), kOnLine);
  EXPECT_EQ(ports.PrinterWrite(0, 'z'), kPrinting);
  ports.EndJob(kLpt1);
  EXPECT_EQ(ReadAvailable(reader), "z");
  ::close(reader);
}

TEST(PortTable, SerialParameterByte) {
  const struct {
    uint8_t param;
    speed_t speed;
    int dataBits, stopBits;
    char parity;
  } cases[] = {
      {0x03, B110, 8, 1, 'N'},  {0xE3, B9600, 8, 1, 'N'}, {0xBA, B2400, 7, 1, 'E'},
      {0x4C, B300, 5, 2, 'O'},  {0x11, B110, 6, 1, 'N'},
  };
  for (const auto& c : cases) {
    const SerialSettings s = SerialSettingsFromParam(c.param);
    EXPECT_EQ(s.speed, c.speed) << int(c.param);
    EXPECT_EQ(s.dataBits, c.dataBits) << int(c.param);
    EXPECT_EQ(s.stopBits, c.stopBits) << int(c.param);
    EXPECT_EQ(s.parity, c.parity) << int(c.param);
  }
}

TEST(PortTable, SerialLineIsSetUpAndSendsBytes) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  PortTable ports;
  ports.Bind(kCom1, std::make_unique<DeviceSink>(slave));

  ports.SerialInit(0, 0xE3);  // 9600 baud, 8 data bits, no parity, 1 stop bit
  const uint16_t status = ports.SerialStatus(0);
  EXPECT_EQ(status & 0xFF, kModemClearToSend | kModemDataSetReady);
  EXPECT_EQ(ports.SerialSend(0, 'Z'), kLineTransmitEmpty);  // the window shows "Ok"
  ports.EndJob(kCom1);
  char got = 0;
  ASSERT_EQ(::read(master, &got, 1), 1);
  EXPECT_EQ(got, 'Z');

  const int probe = ::open(slave.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  termios t {};
  ASSERT_EQ(::tcgetattr(probe, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  ::close(probe);
  ::close(master);
}

TEST(PortTable, PortsIniBindsPortsAndEquipmentCountsThem) {
  TempDirForTest tmp;
  tmp.Write("ports.ini",
            "; printers\n"
            "lpt2 = file:out.prn\r\n"
            "COM1=command:cat\n"
            "COM2=telepathy:x\n"
            "nonsense\n");
  auto ports = PortTable::Load(tmp.Dir());
  EXPECT_EQ(ports->Sink(kLpt1), nullptr);
  EXPECT_NE(ports->Sink(kCom1), nullptr);
  EXPECT_EQ(ports->Sink(kCom2), nullptr);
  EXPECT_EQ(ports->ParallelCount(), 2);
  EXPECT_EQ(ports->SerialCount(), 1);
  EXPECT_EQ(ports->PrinterWrite(1, 'Q'), kPrinting);
  ports->EndJob(kLpt2);
  EXPECT_EQ(ReadFile(tmp.Path("out.prn")), "Q");

  InstallPorts(std::move(ports));
  EXPECT_EQ(EquipmentList(), (2 << 14) | (1 << 9));
  InstallPorts(PortTable::Load(tmp.Path("elsewhere")));  // no PORTS.INI there
  EXPECT_EQ(EquipmentList(), 1 << 14);
  InstallPorts(nullptr);
}

TEST(PortTable, WithoutPortsIniLpt1WritesLpt1Prn) {
  TempDirForTest tmp;
  auto ports = PortTable::Load(tmp.Dir());
  EXPECT_EQ(ports->ParallelCount(), 1);
  EXPECT_EQ(ports->SerialCount(), 0);
  EXPECT_EQ(ports->PrinterWrite(0, 'P'), kPrinting);
  ports->EndJob(kLpt1);
  EXPECT_EQ(ReadFile(tmp.Path("LPT1.PRN")), "P");
}

// A full file system reads as a printer out of paper, not as one that took
// the byte.
TEST(PortTable, FullFileSystemReadsAsOutOfPaper) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  PortTable ports;
  auto sink = std::make_unique<FileSink>("/dev/full");
  FileSink& full = *sink;
  ports.Bind(kLpt1, std::move(sink));
  constexpr uint8_t kOutOfPaper = kPrnOutOfPaper | kPrnSelected | kPrnIoError;
  // The bytes are collected first; the file system refuses them at the end
  // of the job, and from then on the printer is out of paper and keeps them.
  EXPECT_EQ(ports.PrinterWrite(0, 'x'), kPrinting);
  ports.EndJob(kLpt1);
  EXPECT_EQ(ports.PrinterStatus(0), kOutOfPaper);
  EXPECT_EQ(ports.PrinterWrite(0, 'y'), kOutOfPaper);
  EXPECT_EQ(full.Unwritten(), 1u);
  // A full block is handed on before the next byte is taken.
  FileSink big("/dev/full");
  for (size_t i = 0; i < FileSink::kBlockSize; ++i) ASSERT_EQ(big.Write('z'), SinkState::Ready);
  EXPECT_EQ(big.Write('z'), SinkState::Full);
  EXPECT_EQ(big.Unwritten(), FileSink::kBlockSize);
}

// Bytes held back by a full disk reach the file once there is room again,
// in their order and before the bytes of the next job.
TEST(PortTable, FileSinkKeepsRefusedBytesUntilTheyFit) {
  TempDirForTest tmp;
  const std::string path = tmp.Path("OUT.PRN");
  FileSink sink(path);
  for (const char c : std::string("first")) ASSERT_EQ(sink.Write(c), SinkState::Ready);
  // A file size limit of 0 stands for a disk that is full.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit none = old;
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);
  sink.EndJob();
  EXPECT_EQ(sink.Poll(), SinkState::Full);
  EXPECT_EQ(sink.Write('!'), SinkState::Full);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(sink.Poll(), SinkState::Ready);
  for (const char c : std::string("second")) ASSERT_EQ(sink.Write(c), SinkState::Ready);
  sink.EndJob();
  EXPECT_EQ(ReadFile(path), "firstsecond");
}

// The argument list goes to the program as it is: no shell sees it.
TEST(PortTable, CommandArgumentsReachTheCommandAsTheyAre) {
  TempDirForTest tmp;
  const std::string out = tmp.Path("job $(echo x);y*");
  PortTable ports;
  ports.Bind(kLpt1, std::make_unique<CommandSink>(
                        std::vector<std::string>{"dd", "of=" + out, "status=none"}));
  ASSERT_EQ(ports.PrinterWrite(0, 'A'), kPrinting);
  ports.EndJob(kLpt1);
  static_cast<CommandSink*>(ports.Sink(kLpt1))->WaitForJobs();
  EXPECT_EQ(ReadFile(out), "A");
}

// A command that does not read its job keeps the spooler waiting without
// blocking it; one that ended before its job did reads as not connected,
// without the program dying of the broken pipe, and is started again only
// after a pause.
TEST(PortTable, CommandThatStopsReadingNeverBlocksTheWriter) {
  using Clock = std::chrono::steady_clock;
  {
    PortTable ports;
    ports.Bind(kLpt1, std::make_unique<CommandSink>(std::vector<std::string>{"sleep", "2"}));
    int taken = 0;
    uint8_t status = 0;
    Clock::time_point start;
    do {
      start = Clock::now();
      status = ports.PrinterWrite(0, 'x');
    } while (status == kPrinting && ++taken < (1 << 22));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_GT(taken, 0);
    EXPECT_EQ(status & 0x28, 0x08) << "a busy byte must read as failed";
    EXPECT_EQ(ports.PrinterStatus(0), kPrinting) << "busy, but still selected";
  }
  const int pause = CommandSink::RestartPauseMs;
  CommandSink::RestartPauseMs = 300;
  PortTable ports;
  auto sink = std::make_unique<CommandSink>(std::vector<std::string>{"true"});
  CommandSink& command = *sink;
  ports.Bind(kLpt1, std::move(sink));
  ASSERT_EQ(ports.PrinterWrite(0, 'x'), kPrinting);
  EXPECT_EQ(command.WaitForJobs(), SinkState::Missing);
  EXPECT_EQ(ports.PrinterStatus(0), kNotConnected);
  EXPECT_EQ(ports.PrinterWrite(0, 'x'), kNotConnected);
  EXPECT_EQ(command.Running(), -1);
  ::usleep(350 * 1000);
  EXPECT_EQ(ports.PrinterStatus(0), kOnLine);
  CommandSink::RestartPauseMs = pause;
}

}  // namespace
}  // namespace bios
