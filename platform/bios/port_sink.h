// Where the bytes of a printer or serial port go on the host: a file they are
// appended to, a character device, or a command that gets each print job on
// its standard input. No sink ever blocks for long: descriptors are
// non-blocking and a byte that does not fit now is reported as busy, to be
// offered again. (Ending a print command that ignores TERM waits for its
// grace, a fraction of a second, once.)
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
  Failed,   // the printer took the whole job and reported that it failed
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
  // The spooler handed over the last byte of a print job.
  virtual void EndJob() {}
  // After EndJob: Ready once the printer has the whole job, Busy while it is
  // still at it, else why it cannot finish it now (Failed: it never will).
  virtual SinkState JobState() { return SinkState::Ready; }
  // The job is cut short (the user cleared it). What reached a printer so far
  // is printed, so by default this ends the job; a command still at it is
  // ended, and a sink that makes a document of each job throws the unfinished
  // one away.
  virtual void AbortJob() { EndJob(); }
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
  // The room as a whole, for a caller that fills many bytes at once and
  // then says how many with Took.
  size_t RoomSize() const { return static_cast<size_t>(roomEnd_ - room_); }
  uint8_t* Room() { return room_; }
  void Took(size_t count) { room_ += count; }

 protected:
  // Where the next byte goes, and the end of the room; equal when there is none.
  uint8_t* room_ = nullptr;
  uint8_t* roomEnd_ = nullptr;
};

// A sink that collects the bytes in a block and hands them on in one write:
// a file, a device or a pipe takes a block about as quickly as a byte.
class BlockSink : public PortSink {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;
  // Bytes taken but not yet handed on.
  size_t Unwritten() const { return block_ ? static_cast<size_t>(room_ - (block_.get() + head_)) : 0; }

 protected:
  // The free part of the block is room when open is true (the block is
  // made on first use), else there is none.
  void OfferRoom(bool open);
  // One byte outside the room; false when the block is full.
  bool Take(uint8_t byte);
  // One write of the collected bytes to fd, the signal of a broken pipe
  // held back: Ready when all went, Busy when not all fit now, else why not.
  SinkState WriteCollected(int fd);
  // Forgets the collected bytes.
  void DropCollected();

 private:
  // Moves the collected bytes to the front of the block.
  void Compact();
  std::unique_ptr<uint8_t[]> block_;
  bool open_ = false;
  // The collected bytes run from block_ + head_ to room_.
  size_t head_ = 0;
};

// Bytes are appended to the file; it is created when missing and closed at
// the end of each job, so that other programs see a finished file. The bytes
// are collected and written when the block is full and at the job's end. A
// block the file system refuses stays collected and is written again on the
// next status query, write or job end; until then the sink reads as out of
// paper (disk full) or switched off, so that no byte it took is ever lost
// and none is taken on top.
class FileSink : public BlockSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  ~FileSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void EndJob() override { Finish(); }
  SinkState JobState() override { return Unwritten() > 0 || fd_ >= 0 ? Finish() : SinkState::Ready; }
  const std::string& Path() const { return path_; }

 private:
  SinkState Open();
  // Hands the collected bytes to the file: Ready when all went, else why not.
  SinkState WriteBlock();
  // Writes what is left and closes the file: Ready when it has everything.
  SinkState Finish();
  std::string path_;
  int fd_ = -1;
  bool blockRefused_ = false;
};

// A character device (a parallel printer device, a serial line, a FIFO). A
// terminal line is set up from the serial initialisation byte. The collected
// bytes go out whenever the device takes them; a device that went away gets
// them when it is back.
class DeviceSink : public BlockSink {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}
  ~DeviceSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void EndJob() override { (void)JobState(); }
  SinkState JobState() override;
  void AbortJob() override;
  void ConfigureSerial(uint8_t param) override;

 private:
  SinkState Open();
  void Close();
  // Hands the collected bytes on as far as the device takes them now,
  // waiting up to waitMs for it; the device is closed when it went away.
  SinkState Flush(int waitMs);
  std::string path_;
  int fd_ = -1;
  bool haveSerialParam_ = false;
  uint8_t serialParam_ = 0;
};

// A command started without a shell, one process for each print job; the
// job's bytes are its standard input, its output goes to /dev/null (it must
// not write into the screen). The first byte of a job starts the process.
//
// A command that ends before its job does reads as not connected (or as
// switched off when a signal ended it); the bytes it did not read stay with
// the sink, and the command is started again for them only after
// RestartPauseMs, once per pause. A command that read the whole job and
// ended with an exit code other than 0 failed the job. A command that is
// still running when its job is cut short or the sink goes is ended
// (TERM, then KILL after a grace); none outlives the program.
class CommandSink : public BlockSink {
 public:
  static inline int RestartPauseMs = 5000;
  static inline int TerminateGraceMs = 300;

  explicit CommandSink(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void EndJob() override;
  SinkState JobState() override;
  void AbortJob() override;
  // Ends the job and waits until its process has ended or the sink waits
  // for a restart (tests, benchmarks); what JobState then says.
  SinkState WaitForJobs();
  // The running process, -1 when none.
  pid_t Running() const { return pid_; }

 private:
  bool Start();
  // Notices a process that ended.
  void CheckProcess();
  void Ended(int waitStatus);
  // Hands on the bytes the last process did not read and then the block,
  // as far as the pipe takes them now, waiting up to waitMs for it.
  SinkState Flush(int waitMs);
  bool HasUnsent() const { return !unread_.empty() || Unwritten() > 0; }
  void ClosePipe();
  void Terminate();
  std::vector<std::string> argv_;
  pid_t pid_ = -1;
  int fd_ = -1;
  // The pipe's reading end is kept too: the bytes a process left in the
  // pipe are read back from it and go to the next process.
  int readFd_ = -1;
  std::vector<uint8_t> unread_;
  bool ending_ = false;
  // Ended before its job did: restarted no sooner than restartAtMs_.
  bool paused_ = false;
  SinkState outcome_ = SinkState::Busy;  // of the ended job; Busy: none yet
  SinkState pausedState_ = SinkState::Missing;
  int64_t restartAtMs_ = 0;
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
