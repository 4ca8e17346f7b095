#include "platform/bios/port_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace bios {

namespace {

// The BIOS waited up to its time-out for a busy printer; we wait only this
// long, so that the screen stays alive, and call the byte busy after that.
constexpr int kWriteWaitMs = 5;

}  // namespace

SinkState StateFromErrno(int err) {
  switch (err) {
    case EAGAIN:
    case EINTR:
      return SinkState::Busy;
    case ENOENT:
    case ENOTDIR:
      return SinkState::Missing;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return SinkState::Full;
    default:  // ENXIO, ENODEV, EIO, EPIPE, EACCES ...
      return SinkState::Off;
  }
}

namespace {

// A write to a pipe or FIFO whose reader is gone must come back as EPIPE,
// not end the program with SIGPIPE; the signal is held back for this one
// write instead of being ignored for the whole process.
ssize_t WriteWithoutSigpipe(int fd, const void* data, size_t size) {
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  const ssize_t n = ::write(fd, data, size);
  const int err = errno;
  if (n < 0 && err == EPIPE && !alreadyPending) {
    const timespec zero{0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
}

// One byte to a non-blocking descriptor, waiting a moment when it is full.
SinkState WriteByte(int fd, uint8_t byte) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ssize_t n = WriteWithoutSigpipe(fd, &byte, 1);
    if (n == 1) return SinkState::Ready;
    if (n < 0 && errno != EAGAIN && errno != EINTR) return StateFromErrno(errno);
    if (attempt == 0) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, kWriteWaitMs);
    }
  }
  return SinkState::Busy;
}

// Ready, Busy, or Off for a descriptor whose other end went away.
SinkState PollWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  if (::poll(&p, 1, 0) < 0) return SinkState::Busy;
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return SinkState::Off;
  return (p.revents & POLLOUT) ? SinkState::Ready : SinkState::Busy;
}

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Whether execvp would find the program, so that a missing command shows as
// a printer that is not connected instead of a process that dies at once.
bool CommandExists(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutable(name);
  const char* pathEnv = std::getenv("PATH");
  const std::string path = pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find(':', pos);
    if (end == std::string::npos) end = path.size();
    const std::string dir = end > pos ? path.substr(pos, end - pos) : std::string(".");
    if (IsExecutable(dir + "/" + name)) return true;
    pos = end + 1;
  }
  return false;
}

}  // namespace

// --- FileSink ---------------------------------------------------------------

FileSink::~FileSink() {
  // The last chance for bytes a full disk held back.
  EndJob();
  if (fd_ >= 0) ::close(fd_);
}

SinkState FileSink::Open() {
  if (fd_ >= 0) return SinkState::Ready;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) return StateFromErrno(errno);
  OfferRoom();
  return SinkState::Ready;
}

void FileSink::OfferRoom() {
  if (fd_ >= 0 && !blockRefused_) {
    if (!block_) {
      block_ = std::make_unique<uint8_t[]>(kBlockSize);
      room_ = block_.get();
    }
    roomEnd_ = block_.get() + kBlockSize;
  } else {
    roomEnd_ = room_;
  }
}

SinkState FileSink::WriteBlock() {
  if (const SinkState s = Open(); s != SinkState::Ready) return s;
  const size_t size = Unwritten();
  size_t done = 0;
  SinkState s = SinkState::Ready;
  while (done < size) {
    const ssize_t n = ::write(fd_, block_.get() + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    s = n < 0 ? StateFromErrno(errno) : SinkState::Full;
    break;
  }
  if (done > 0) {
    std::memmove(block_.get(), block_.get() + done, size - done);
    room_ -= done;
  }
  blockRefused_ = done < size;
  if (s != SinkState::Ready && s != SinkState::Busy) {
    // Opened afresh for the next try, as a printer that was switched on again.
    ::close(fd_);
    fd_ = -1;
  }
  OfferRoom();
  return s;
}

SinkState FileSink::Poll() {
  if (blockRefused_) return WriteBlock();
  return fd_ >= 0 ? SinkState::Ready : Open();
}

SinkState FileSink::Write(uint8_t byte) {
  if (HasRoom()) {
    Put(byte);
    return SinkState::Ready;
  }
  if (blockRefused_ || Unwritten() >= kBlockSize) {
    if (const SinkState s = WriteBlock(); s != SinkState::Ready) return s;
  } else if (const SinkState s = Open(); s != SinkState::Ready) {
    return s;
  }
  Put(byte);
  return SinkState::Ready;
}

void FileSink::EndJob() {
  if (Unwritten() > 0 && WriteBlock() != SinkState::Ready) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  OfferRoom();
}

// --- DeviceSink -------------------------------------------------------------

DeviceSink::~DeviceSink() { Close(); }

void DeviceSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

SinkState DeviceSink::Open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return StateFromErrno(errno);
  if (haveSerialParam_ && ::isatty(fd_))
    ApplySerialSettings(fd_, SerialSettingsFromParam(serialParam_));
  return PollWritable(fd_);
}

SinkState DeviceSink::Poll() {
  if (fd_ >= 0) {
    const SinkState s = PollWritable(fd_);
    if (s != SinkState::Off) return s;
    Close();  // unplugged or the reader left: try afresh below
  }
  const SinkState s = Open();
  if (s == SinkState::Off) Close();
  return s;
}

SinkState DeviceSink::Write(uint8_t byte) {
  if (fd_ < 0) {
    if (const SinkState s = Open(); s == SinkState::Off || fd_ < 0) {
      Close();
      return s;
    }
  }
  const SinkState s = WriteByte(fd_, byte);
  if (s != SinkState::Ready && s != SinkState::Busy) Close();
  return s;
}

void DeviceSink::ConfigureSerial(uint8_t param) {
  haveSerialParam_ = true;
  serialParam_ = param;
  if (fd_ >= 0 && ::isatty(fd_)) ApplySerialSettings(fd_, SerialSettingsFromParam(param));
}

// --- CommandSink ------------------------------------------------------------

CommandSink::~CommandSink() {
  ClosePipe();
  // A command that is still working is left to finish on its own.
  Reap(false);
}

SinkState CommandSink::Poll() {
  Reap(false);
  if (fd_ >= 0) {
    const SinkState s = PollWritable(fd_);
    if (s != SinkState::Off) return s;
    ClosePipe();  // the command ended before its job did
  }
  if (argv_.empty() || !CommandExists(argv_[0])) return SinkState::Missing;
  return SinkState::Ready;
}

bool CommandSink::Start() {
  if (argv_.empty() || !CommandExists(argv_[0])) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<char*> args;
  for (std::string& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(fds[0], 0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[0]);
  fd_ = fds[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  running_ = pid;
  children_.push_back(pid);
  return true;
}

SinkState CommandSink::Write(uint8_t byte) {
  if (fd_ < 0 && !Start()) return SinkState::Missing;
  const SinkState s = WriteByte(fd_, byte);
  if (s != SinkState::Ready && s != SinkState::Busy) ClosePipe();
  return s;
}

void CommandSink::EndJob() { ClosePipe(); }

void CommandSink::ClosePipe() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  running_ = -1;
}

void CommandSink::Reap(bool wait) {
  auto finished = [wait](pid_t pid) {
    for (;;) {
      const pid_t r = ::waitpid(pid, nullptr, wait ? 0 : WNOHANG);
      if (r < 0 && errno == EINTR) continue;
      return r != 0;  // ended, or not our child any more
    }
  };
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [&](pid_t pid) { return pid != running_ && finished(pid); }),
                  children_.end());
}

void CommandSink::WaitForJobs() {
  ClosePipe();
  Reap(true);
}

// --- Serial settings ---------------------------------------------------------

SerialSettings SerialSettingsFromParam(uint8_t param) {
  static constexpr speed_t kSpeeds[8] = {B110, B150, B300, B600, B1200, B2400, B4800, B9600};
  SerialSettings s{};
  s.speed = kSpeeds[(param >> 5) & 7];
  switch ((param >> 3) & 3) {
    case 1: s.parity = 'O'; break;
    case 3: s.parity = 'E'; break;
    default: s.parity = 'N'; break;
  }
  s.stopBits = (param & 0x04) ? 2 : 1;
  s.dataBits = 5 + (param & 3);
  return s;
}

bool ApplySerialSettings(int fd, const SerialSettings& settings) {
  termios t {};
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD);
  static constexpr tcflag_t kSizes[4] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[settings.dataBits - 5] | CLOCAL;
  if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
  if (settings.parity != 'N') t.c_cflag |= PARENB;
  if (settings.parity == 'O') t.c_cflag |= PARODD;
  ::cfsetispeed(&t, settings.speed);
  ::cfsetospeed(&t, settings.speed);
  return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace bios
