// Where the bytes of a printer or serial port go on the host: a file they are
// appended to, a character device, or a command that gets each print job on
// its standard input. No sink ever blocks for long: descriptors are
// non-blocking and a byte that does not fit now is reported as busy, to be
// offered again.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bios {

// What a sink says about itself; the ports turn it into BIOS status bytes.
enum class SinkState : uint8_t {
  Ready,    // a byte would be taken now (after a write: it was taken)
  Busy,     // nothing is wrong, but the byte does not fit now
  Off,      // the device is there but does not answer ("switched off")
  Missing,  // there is nothing to talk to ("not connected")
  Full,     // the file system is full ("out of paper")
};

class PortSink {
 public:
  virtual ~PortSink() = default;
  // Opens what is closed (so a device that came back is used again) and
  // reports whether a byte would be taken.
  virtual SinkState Poll() = 0;
  virtual SinkState Write(uint8_t byte) = 0;
  // The spooler starts a print job (its first copy) with this title (code
  // page 437); its bytes follow.
  virtual void BeginJob(std::string_view /*title*/) {}
  // The spooler finished a print job.
  virtual void EndJob() {}
  // The job was cleared before its end. What reached a printer so far is
  // printed, so by default this ends the job; a sink that makes a document
  // of each job throws the unfinished one away.
  virtual void CancelJob() { EndJob(); }
  // Why the sink cannot print when its state does not say enough (a text
  // for the running-jobs window), or nil.
  virtual const char* Trouble() const { return nullptr; }
  // The BIOS initialisation byte of a serial port.
  virtual void ConfigureSerial(uint8_t /*param*/) {}

  // A sink that only collects bytes for a while offers room for them: as
  // long as there is room, Poll would answer Ready and Write would do
  // nothing but append the byte, so the port layer can put it there without
  // asking. A spooler's every byte passes here; sinks that must see each
  // byte offer none.
  bool HasRoom() const { return room_ != roomEnd_; }
  void Put(uint8_t byte) { *room_++ = byte; }

 protected:
  // Where the next byte goes, and the end of the room; equal when there is none.
  uint8_t* room_ = nullptr;
  uint8_t* roomEnd_ = nullptr;
};

// Bytes are appended to the file; it is created when missing and closed at
// the end of each job, so that other programs see a finished file. The bytes
// are collected and written in blocks, since a file takes a block as quickly
// as a byte. A block the file system refuses stays collected and is written
// again on the next status query, write or job end; until then the sink
// reads as out of paper (disk full) or switched off, so that no byte it took
// is ever lost and none is taken on top.
class FileSink : public PortSink {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void EndJob() override;
  const std::string& Path() const { return path_; }
  // Bytes taken but not yet in the file.
  size_t Unwritten() const { return static_cast<size_t>(room_ - block_.get()); }

 private:
  SinkState Open();
  // Hands the collected bytes to the file: Ready when all went, else why not.
  SinkState WriteBlock();
  // The rest of the block is room while the file is open and takes bytes.
  void OfferRoom();
  std::string path_;
  int fd_ = -1;
  // The collected bytes run from here to room_; allocated on first use.
  std::unique_ptr<uint8_t[]> block_;
  bool blockRefused_ = false;
};

// A character device (a parallel printer device, a serial line, a FIFO). A
// terminal line is set up from the serial initialisation byte.
class DeviceSink : public PortSink {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}
  ~DeviceSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void ConfigureSerial(uint8_t param) override;

 private:
  SinkState Open();
  void Close();
  std::string path_;
  int fd_ = -1;
  bool haveSerialParam_ = false;
  uint8_t serialParam_ = 0;
};

// A command started without a shell for each print job; the job's bytes are
// its standard input, its output goes to /dev/null (it must not write into
// the screen). The first byte after EndJob starts a new process.
class CommandSink : public PortSink {
 public:
  explicit CommandSink(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void EndJob() override;
  // Waits until every process started so far has ended (tests, shut-down).
  void WaitForJobs();

 private:
  bool Start();
  void ClosePipe();
  void Reap(bool wait);
  std::vector<std::string> argv_;
  int fd_ = -1;
  pid_t running_ = -1;
  std::vector<pid_t> children_;
};

// The state a failed call's errno means: busy, not connected (nothing
// there), out of paper (the file system is full), else switched off.
SinkState StateFromErrno(int err);

// The serial line the BIOS initialisation byte asks for: speed in bits 5-7
// (110, 150, 300, 600, 1200, 2400, 4800, 9600 baud), parity in bits 3-4
// (x0 none, 01 odd, 11 even), two stop bits when bit 2 is set, word length
// 5 to 8 in bits 0-1.
struct SerialSettings {
  speed_t speed;
  int dataBits;
  int stopBits;
  char parity;  // 'N', 'O', 'E'
};
SerialSettings SerialSettingsFromParam(uint8_t param);
// Applies the settings to a terminal line; false when fd is not one.
bool ApplySerialSettings(int fd, const SerialSettings& settings);

}  // namespace bios
