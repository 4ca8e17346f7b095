#include "platform/bios/port_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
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

// Waits up to waitMs for the descriptor to take bytes.
void WaitWritable(int fd, int waitMs) {
  pollfd p{fd, POLLOUT, 0};
  ::poll(&p, 1, waitMs);
}

// Ready, Busy, or Off for a descriptor whose other end went away.
SinkState PollWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  if (::poll(&p, 1, 0) < 0) return SinkState::Busy;
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return SinkState::Off;
  return (p.revents & POLLOUT) ? SinkState::Ready : SinkState::Busy;
}

int64_t NowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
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

// --- BlockSink --------------------------------------------------------------

void BlockSink::OfferRoom(bool open) {
  open_ = open;
  if (!open) {
    roomEnd_ = room_;
    return;
  }
  if (!block_) {
    block_ = std::make_unique<uint8_t[]>(kBlockSize);
    room_ = block_.get();
    head_ = 0;
  }
  // The collected bytes move to the front only when the room behind them
  // has grown small, so that a reader taking little at a time does not
  // cost a move of the whole block each time.
  if (head_ >= kBlockSize / 2) Compact();
  roomEnd_ = block_.get() + kBlockSize;
}

void BlockSink::Compact() {
  const size_t used = Unwritten();
  std::memmove(block_.get(), block_.get() + head_, used);
  head_ = 0;
  room_ = block_.get() + used;
  roomEnd_ = open_ ? block_.get() + kBlockSize : room_;
}

bool BlockSink::Take(uint8_t byte) {
  if (!block_) {
    OfferRoom(true);
    OfferRoom(false);
  }
  if (room_ == block_.get() + kBlockSize) {
    if (head_ == 0) return false;
    Compact();
  }
  *room_++ = byte;
  if (!open_) roomEnd_ = room_;
  return true;
}

SinkState BlockSink::WriteCollected(int fd) {
  const size_t size = Unwritten();
  if (size == 0) return SinkState::Ready;
  ssize_t n;
  do {
    n = WriteWithoutSigpipe(fd, block_.get() + head_, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return StateFromErrno(errno);
  head_ += static_cast<size_t>(n);
  if (static_cast<size_t>(n) == size) {
    DropCollected();
    return SinkState::Ready;
  }
  OfferRoom(open_);
  return n == 0 ? SinkState::Full : SinkState::Busy;
}

void BlockSink::DropCollected() {
  if (!block_) return;
  head_ = 0;
  room_ = block_.get();
  roomEnd_ = open_ ? block_.get() + kBlockSize : room_;
}

// --- FileSink ---------------------------------------------------------------

FileSink::~FileSink() {
  // The last chance for bytes a full disk held back.
  Finish();
  if (fd_ >= 0) ::close(fd_);
}

SinkState FileSink::Open() {
  if (fd_ >= 0) return SinkState::Ready;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) return StateFromErrno(errno);
  OfferRoom(!blockRefused_);
  return SinkState::Ready;
}

SinkState FileSink::WriteBlock() {
  if (const SinkState s = Open(); s != SinkState::Ready) return s;
  // A file takes all it can at once; a short write is retried for the rest
  // and tells why it stopped.
  SinkState s;
  size_t before;
  do {
    before = Unwritten();
    s = WriteCollected(fd_);
  } while (s == SinkState::Busy && Unwritten() < before);
  blockRefused_ = Unwritten() > 0;
  if (s != SinkState::Ready) {
    // Opened afresh for the next try, as a printer that was switched on again.
    ::close(fd_);
    fd_ = -1;
  }
  OfferRoom(fd_ >= 0 && !blockRefused_);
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
  Take(byte);
  return SinkState::Ready;
}

SinkState FileSink::Finish() {
  if (Unwritten() > 0)
    if (const SinkState s = WriteBlock(); s != SinkState::Ready) return s;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  OfferRoom(false);
  return SinkState::Ready;
}

// --- DeviceSink -------------------------------------------------------------

DeviceSink::~DeviceSink() {
  // What the device takes at once; it is not waited for.
  if (fd_ >= 0) (void)WriteCollected(fd_);
  Close();
}

void DeviceSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  OfferRoom(false);
}

SinkState DeviceSink::Open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return StateFromErrno(errno);
  if (haveSerialParam_ && ::isatty(fd_))
    ApplySerialSettings(fd_, SerialSettingsFromParam(serialParam_));
  const SinkState s = PollWritable(fd_);
  if (s == SinkState::Off) {
    Close();
    return s;
  }
  OfferRoom(true);
  return s;
}

SinkState DeviceSink::Flush(int waitMs) {
  SinkState s = WriteCollected(fd_);
  if (s == SinkState::Busy && Unwritten() == kBlockSize && waitMs > 0) {
    // Nothing fit: a moment for the device, as a BIOS waited for a busy printer.
    WaitWritable(fd_, waitMs);
    s = WriteCollected(fd_);
  }
  if (s != SinkState::Ready && s != SinkState::Busy) Close();  // unplugged, or the reader left
  return s;
}

SinkState DeviceSink::Poll() {
  if (fd_ >= 0) {
    if (Unwritten() > 0) {
      const SinkState s = Flush(0);
      if (fd_ >= 0) return Unwritten() < kBlockSize ? SinkState::Ready : SinkState::Busy;
      if (s == SinkState::Off) return Open();  // try afresh
      return s;
    }
    const SinkState s = PollWritable(fd_);
    if (s != SinkState::Off) return s;
    Close();  // unplugged or the reader left: try afresh below
  }
  return Open();
}

SinkState DeviceSink::Write(uint8_t byte) {
  if (fd_ < 0) {
    if (const SinkState s = Open(); fd_ < 0) return s;
  }
  if (Take(byte)) return SinkState::Ready;
  const SinkState s = Flush(kWriteWaitMs);
  if (fd_ < 0) return s;
  return Take(byte) ? SinkState::Ready : SinkState::Busy;
}

SinkState DeviceSink::JobState() {
  if (Unwritten() == 0) return SinkState::Ready;
  if (fd_ < 0) {
    if (const SinkState s = Open(); fd_ < 0) return s;
  }
  const SinkState s = Flush(0);
  if (fd_ < 0) return s;
  return Unwritten() == 0 ? SinkState::Ready : SinkState::Busy;
}

void DeviceSink::AbortJob() { DropCollected(); }

void DeviceSink::ConfigureSerial(uint8_t param) {
  haveSerialParam_ = true;
  serialParam_ = param;
  if (fd_ >= 0 && ::isatty(fd_)) ApplySerialSettings(fd_, SerialSettingsFromParam(param));
}

// --- CommandSink ------------------------------------------------------------

CommandSink::~CommandSink() { Terminate(); }

bool CommandSink::Start() {
  if (argv_.empty() || !CommandExists(argv_[0])) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<char*> args;
  for (std::string& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // Its own process group, so that ending it ends what it started; and it
    // goes when the program goes, however that ends.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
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
  ::setpgid(pid, pid);
  readFd_ = fds[0];
  fd_ = fds[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  paused_ = false;
  OfferRoom(!ending_);
  return true;
}

void CommandSink::CheckProcess() {
  if (pid_ < 0) return;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return;
  Ended(r == pid_ ? status : 0);
}

void CommandSink::Ended(int waitStatus) {
  pid_ = -1;
  // What the process left in the pipe goes before what it never got.
  // The reading end shares its flags with the process's standard input, so
  // it stays blocking; with no reader left, the pipe tells how much it holds.
  std::vector<uint8_t> left;
  int held = 0;
  while (readFd_ >= 0 && ::ioctl(readFd_, FIONREAD, &held) == 0 && held > 0) {
    const size_t at = left.size();
    left.resize(at + static_cast<size_t>(held));
    const ssize_t n = ::read(readFd_, left.data() + at, static_cast<size_t>(held));
    left.resize(at + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n <= 0) break;
  }
  unread_.insert(unread_.begin(), left.begin(), left.end());
  ClosePipe();
  OfferRoom(false);
  const bool exited = WIFEXITED(waitStatus);
  const int code = exited ? WEXITSTATUS(waitStatus) : -1;
  if (ending_ && !HasUnsent()) {
    outcome_ = exited && code == 0 ? SinkState::Ready : SinkState::Failed;
    return;
  }
  // Ended before its job did.
  paused_ = true;
  pausedState_ = exited ? SinkState::Missing : SinkState::Off;
  restartAtMs_ = NowMs() + RestartPauseMs;
}

SinkState CommandSink::Flush(int waitMs) {
  for (int round = 0; round < 2; ++round) {
    while (!unread_.empty()) {
      const ssize_t n = WriteWithoutSigpipe(fd_, unread_.data(), unread_.size());
      if (n <= 0) break;
      unread_.erase(unread_.begin(), unread_.begin() + n);
    }
    SinkState s = unread_.empty() ? WriteCollected(fd_) : SinkState::Busy;
    if (s == SinkState::Ready) return s;
    if (s != SinkState::Busy && s != SinkState::Full) return s;
    if (round == 0 && waitMs > 0) {
      WaitWritable(fd_, waitMs);
      continue;
    }
    return SinkState::Busy;
  }
  return SinkState::Busy;
}

SinkState CommandSink::Poll() {
  CheckProcess();
  if (pid_ >= 0) {
    if (HasUnsent() && fd_ >= 0) Flush(0);
    return RoomSize() > 0 || Unwritten() < kBlockSize ? SinkState::Ready : SinkState::Busy;
  }
  if (paused_ && NowMs() < restartAtMs_) return pausedState_;
  if (argv_.empty() || !CommandExists(argv_[0])) return SinkState::Missing;
  return SinkState::Ready;
}

SinkState CommandSink::Write(uint8_t byte) {
  CheckProcess();
  if (pid_ < 0) {
    if (paused_ && NowMs() < restartAtMs_) return pausedState_;
    if (!Start()) return SinkState::Missing;
  }
  if (unread_.empty() && Take(byte)) return SinkState::Ready;
  Flush(kWriteWaitMs);
  return unread_.empty() && Take(byte) ? SinkState::Ready : SinkState::Busy;
}

void CommandSink::EndJob() {
  ending_ = true;
  outcome_ = SinkState::Busy;
  OfferRoom(false);
  (void)JobState();
}

SinkState CommandSink::JobState() {
  CheckProcess();
  if (pid_ >= 0) {
    if (fd_ >= 0 && Flush(0) == SinkState::Ready && !HasUnsent()) ClosePipe();
    // Its end of the pipe stays open while the process runs; the process
    // sees the job's end once the write end is closed.
    return SinkState::Busy;
  }
  if (outcome_ != SinkState::Busy) {
    const SinkState s = outcome_;
    if (s == SinkState::Ready) {
      ending_ = false;
      outcome_ = SinkState::Busy;
    }
    return s;
  }
  if (!HasUnsent()) {
    ending_ = false;
    paused_ = false;
    return SinkState::Ready;
  }
  if (paused_ && NowMs() < restartAtMs_) return pausedState_;
  restartAtMs_ = NowMs() + RestartPauseMs;
  if (!Start()) return SinkState::Missing;
  return JobState();
}

void CommandSink::AbortJob() {
  Terminate();
  unread_.clear();
  DropCollected();
  ending_ = false;
  paused_ = false;
  outcome_ = SinkState::Busy;
}

SinkState CommandSink::WaitForJobs() {
  if (!ending_) EndJob();
  SinkState s;
  while ((s = JobState()) == SinkState::Busy) ::usleep(500);
  return s;
}

void CommandSink::ClosePipe() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ < 0 && readFd_ >= 0) {
    ::close(readFd_);
    readFd_ = -1;
  }
  OfferRoom(false);
}

void CommandSink::Terminate() {
  if (pid_ >= 0) {
    ::kill(-pid_, SIGTERM);
    ::kill(pid_, SIGTERM);
    const int64_t until = NowMs() + TerminateGraceMs;
    int status = 0;
    pid_t r = 0;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) == 0 && NowMs() < until) ::usleep(1000);
    if (r == 0) {
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  ClosePipe();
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
