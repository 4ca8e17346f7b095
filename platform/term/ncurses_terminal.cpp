/*
 * Drives a tty in raw mode: draws screens to it, and turns its bytes and the process's signals
 * into input events. Signal handlers cannot reach the object, so descriptors, modes and ready-made
 * escape sequences live in the global g, which allows one open terminal at a time. Handlers
 * restore or set the modes themselves and otherwise write one letter to a pipe. Poll waits on that
 * pipe and on the input together, feeds the decoder, and hands out resizes before keys. Output
 * goes through Update, which renders the picture and the cursor into one string. Construction
 * enters raw mode, and destruction must undo everything before the pipe closes.
 */
#include "platform/term/ncurses_terminal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace term {

namespace {

// Everything a signal handler needs, in plain storage: handlers may only
// write bytes that are ready and call tcsetattr.
constexpr size_t kSeqMax = 512;
struct SignalShared {
  std::atomic<bool> open{false};  // a terminal is open
  std::atomic<bool> raw{false};   // and in raw mode now
  // True while StopHandler has the process stopped, so that ContinueHandler leaves the modes to
  // it.
  std::atomic<bool> stopping{false};
  int inFd = -1, outFd = -1;
  int pipeRead = -1, pipeWrite = -1;
  termios original{}, raw_{};
  char enter[kSeqMax]{};
  size_t enterLen = 0;
  char leave[kSeqMax]{};
  size_t leaveLen = 0;
  // Indexed by signal number; an entry of previous counts only where installed is true.
  struct sigaction previous[NSIG]{};
  bool installed[NSIG]{};
};
SignalShared g;
// The first termination signal not yet taken by the program, 0 for none.
std::atomic<int> g_pendingTermination{0};
bool g_atexitRegistered = false;

constexpr int kFatalSignals[] = {SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP};

std::atomic<uint64_t> g_writeCalls{0}, g_bytesWritten{0};

// Writes all of data, going on after partial writes: if 10 of 30 bytes went out, the next call
// starts at byte 10 with 20 left. A full non-blocking descriptor is waited for in steps of 100 ms.
// The counters also count calls that failed.
void WriteRaw(int fd, const char* data, size_t len) {
  while (len > 0) {
    const ssize_t n = write(fd, data, len);
    g_writeCalls.fetch_add(1, std::memory_order_relaxed);
    if (n > 0) g_bytesWritten.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing to be done about it
    }
    data += n;
    len -= static_cast<size_t>(n);
  }
}

// Called from handlers, which may interrupt code between a system call and its look at errno,
// hence the saving. The pipe is non-blocking, so a full one cannot hang the handler.
void Wake(char why) {
  const int saved = errno;
  if (g.pipeWrite >= 0) {
    [[maybe_unused]] ssize_t n = write(g.pipeWrite, &why, 1);
  }
  errno = saved;
}

// Async-signal-safe halves of Leave and Enter.
void LeaveRaw() {
  // The exchange lets just one caller do the work, so Leave, a handler and the exit hook may all
  // call this. The sequence goes out before the modes change, and TCSADRAIN waits until it has
  // been sent.
  if (!g.raw.exchange(false)) return;
  WriteRaw(g.outFd, g.leave, g.leaveLen);
  tcsetattr(g.inFd, TCSADRAIN, &g.original);
}

void EnterRaw() {
  // The flag is set before anything changes, so a fatal signal halfway through still restores the
  // terminal. Echo is off before the sequence turns mouse reports on, otherwise early reports
  // would be echoed onto the screen.
  if (g.raw.exchange(true)) return;
  tcsetattr(g.inFd, TCSADRAIN, &g.raw_);
  WriteRaw(g.outFd, g.enter, g.enterLen);
}

void RestoreAtExit() { LeaveRaw(); }

// Restores the terminal, then lets the signal do what it would have done.
[[noreturn]] void DieOf(int sig) {
  // A signal is blocked while its own handler runs, so raise would only leave it pending; it is
  // unblocked first, with the default action already in place. The exit is reached only if raise
  // returns; SIGTERM, 15, then gives status 143.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void FatalHandler(int sig, siginfo_t* info, void*) {
  const int saved = errno;
  LeaveRaw();
  if (g.installed[sig]) {
    const struct sigaction& prev = g.previous[sig];
    if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler == SIG_DFL) DieOf(sig);
    // Someone else wanted this signal first (a sanitizer, a debugger aid):
    // hand it on. A fault raises itself again when the instruction repeats;
    // a signal sent by kill or raise has to be sent again.
    sigaction(sig, &prev, nullptr);
    // UninstallAll must not set this signal's action a second time.
    g.installed[sig] = false;
    const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
    if (!fault || info == nullptr || info->si_code <= 0) raise(sig);
  }
  errno = saved;
}

void TerminationHandler(int sig) {
  int expected = 0;
  // The first signal is only recorded, so that the program can end in its own time. If another
  // comes before that one is taken, the program is not answering, and the process dies here with
  // the terminal restored.
  if (!g_pendingTermination.compare_exchange_strong(expected, sig)) {
    LeaveRaw();
    DieOf(sig);
  }
  Wake('T');
}

void WinchHandler(int) { Wake('W'); }

void StopHandler(int) {
  const int saved = errno;
  const bool wasRaw = g.raw.load();
  // Set before the stop, because SIGCONT runs ContinueHandler before this handler goes on.
  g.stopping = true;
  LeaveRaw();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction mine {};
  // The default action has to be in place and the signal unblocked for raise to really stop the
  // process; both are put back after the continue.
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t set, old;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, &old);
  raise(SIGTSTP);  // stops here until the continue
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  g.stopping = false;
  // A terminal that was suspended before the stop stays suspended.
  if (wasRaw) {
    EnterRaw();
    Wake('C');
  }
  errno = saved;
}

void ContinueHandler(int) {
  // A stop that did not come through Ctrl+Z (SIGSTOP from outside): the
  // shell may have changed the modes meanwhile, so set them again.
  if (g.stopping || !g.raw.load()) return;
  const int saved = errno;
  tcsetattr(g.inFd, TCSADRAIN, &g.raw_);
  WriteRaw(g.outFd, g.enter, g.enterLen);
  Wake('C');
  errno = saved;
}

void Install(int sig, void (*handler)(int), bool unlessIgnored,
             void (*infoHandler)(int, siginfo_t*, void*) = nullptr) {
  struct sigaction sa {};
  if (infoHandler != nullptr) sa.sa_sigaction = infoHandler;
  else sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART spares plain reads and writes an EINTR; poll still returns with it, and Poll then
  // simply goes round again.
  sa.sa_flags = SA_RESTART | (infoHandler != nullptr ? SA_SIGINFO : 0);
  struct sigaction prev {};
  sigaction(sig, nullptr, &prev);
  // A signal ignored from the start stays ignored, as SIGHUP is under nohup.
  if (unlessIgnored && !(prev.sa_flags & SA_SIGINFO) && prev.sa_handler == SIG_IGN) return;
  sigaction(sig, &sa, &g.previous[sig]);
  g.installed[sig] = true;
}

void UninstallAll() {
  for (int sig = 1; sig < NSIG; ++sig)
    if (g.installed[sig]) {
      sigaction(sig, &g.previous[sig], nullptr);
      g.installed[sig] = false;
    }
}

// Copies the whole sequence or nothing: a cut one could leave the terminal in the middle of an
// escape. On false, dest and len are unchanged.
bool CopySequence(const std::string& s, char* dest, size_t& len) {
  if (s.size() > kSeqMax) return false;
  std::memcpy(dest, s.data(), s.size());
  len = s.size();
  return true;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Button presses, then motion while a button is held, then the "\x1b[<" report form, which is not
// limited to small coordinates.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

}  // namespace

NcursesTerminal::OutputCounters NcursesTerminal::Sent() {
  return {g_writeCalls.load(std::memory_order_relaxed), g_bytesWritten.load(std::memory_order_relaxed)};
}

// Taking the signal clears it, so a later one is again recorded instead of killing the process.
int TakePendingTerminationSignal() { return g_pendingTermination.exchange(0); }

std::unique_ptr<Terminal> OpenTerminal() { return NcursesTerminal::Open(STDIN_FILENO, STDOUT_FILENO); }

// Returns null if either descriptor is no tty, a terminal is already open, or the modes or the
// pipe cannot be had. The pipe is made last, so no earlier failure leaks it; the object's
// destructor closes it.
std::unique_ptr<NcursesTerminal> NcursesTerminal::Open(int inFd, int outFd, const char* termName) {
  if (!isatty(inFd) || !isatty(outFd) || g.open.load()) return nullptr;
  termios original{};
  if (tcgetattr(inFd, &original) != 0) return nullptr;
  const TerminalCaps caps = LoadTerminalCaps(termName);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  g.pipeRead = fds[0];
  g.pipeWrite = fds[1];
  return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(inFd, outFd, caps, original));
}

NcursesTerminal::NcursesTerminal(int inFd, int outFd, const TerminalCaps& caps, const termios& original)
    : inFd_(inFd), outFd_(outFd), caps_(caps), writer_(ColourModeOf(caps.colours)) {
  g.inFd = inFd;
  g.outFd = outFd;
  g.original = original;
  termios raw = original;
  // With ICRNL off, Enter arrives as \r and stays distinct from \n, which the decoder reports as
  // Ctrl+Enter. IXON off lets Ctrl+S and Ctrl+Q through, and ISTRIP off keeps the high bit that
  // UTF-8 needs.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  raw.c_cflag |= CS8;
  // Signals stay on for Ctrl+Z alone; Ctrl+C and Ctrl+\ are keys of the program.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  // A read returns as soon as there is one byte, with no timer; the decoder times a lone Esc
  // itself.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g.raw_ = raw;

  std::string enter = caps.enterAltScreen + caps.autoWrapOff + caps.hideCursor;
  if (caps.mouse) enter += kMouseOn;
  std::string leave;
  if (caps.mouse) leave += kMouseOff;
  leave += "\x1b[0m" + caps.resetCursorShape + caps.showCursor + caps.autoWrapOn;
  // Without an alternate screen the program's last picture would stay under
  // the shell's prompt.
  leave += caps.leaveAltScreen.empty() ? std::string("\x1b[H\x1b[2J") : caps.leaveAltScreen;
  if (!CopySequence(enter, g.enter, g.enterLen)) CopySequence(caps.hideCursor, g.enter, g.enterLen);
  if (!CopySequence(leave, g.leave, g.leaveLen)) CopySequence("\x1b[0m" + caps.showCursor, g.leave, g.leaveLen);
  g.open = true;

  // Handlers go in only once g holds the descriptors, modes and sequences they use, and before raw
  // mode starts, so that no signal finds the terminal changed and unguarded.
  for (int sig : kFatalSignals) Install(sig, nullptr, true, FatalHandler);
  for (int sig : kTerminationSignals) Install(sig, TerminationHandler, true);
  Install(SIGWINCH, WinchHandler, false);
  Install(SIGTSTP, StopHandler, true);
  Install(SIGCONT, ContinueHandler, false);
  // An exit hook cannot be removed, so it is registered once for all terminals opened in turn;
  // with raw false it does nothing.
  if (!g_atexitRegistered) {
    std::atexit(RestoreAtExit);
    g_atexitRegistered = true;
  }
  // Read after the SIGWINCH handler is in, so a later size change is announced through the pipe.
  ReadSize();
  Enter();
}

NcursesTerminal::~NcursesTerminal() {
  Leave();
  // The handlers must be gone before the pipe closes, or Wake could write to a descriptor number
  // that has been reused.
  UninstallAll();
  g.open = false;
  close(g.pipeRead);
  close(g.pipeWrite);
  g.pipeRead = g.pipeWrite = -1;
}

void NcursesTerminal::Enter() {
  EnterRaw();
  raw_ = true;
  // Entering may switch screens, so neither the last picture nor the last cursor state can be
  // relied on.
  writer_.Invalidate();
  cursorKnown_ = false;
}

void NcursesTerminal::Leave() {
  LeaveRaw();
  raw_ = false;
}

void NcursesTerminal::Suspend() {
  if (raw_) Leave();
}

void NcursesTerminal::Resume() {
  if (raw_) return;
  const int oldColumns = columns_, oldRows = rows_;
  ReadSize();
  // The size may have changed while another program had the terminal.
  if (columns_ != oldColumns || rows_ != oldRows) resizePending_ = true;
  Enter();
}

// A size of zero from the driver counts as unknown, and the terminal description's size is used;
// without that, the old values stay.
void NcursesTerminal::ReadSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    columns_ = ws.ws_col;
    rows_ = ws.ws_row;
  } else if (caps_.columns > 0 && caps_.lines > 0) {
    columns_ = caps_.columns;
    rows_ = caps_.lines;
  }
}

void NcursesTerminal::Send(const std::string& bytes) {
  // While suspended the screen belongs to someone else, so output is dropped.
  if (!raw_ || bytes.empty()) return;
  WriteRaw(outFd_, bytes.data(), bytes.size());
}

void NcursesTerminal::ApplyCursor(std::string& out) {
  // A new shape matters only while the cursor shows; if it changes while hidden, it goes out with
  // the next showCursor.
  if (!cursorKnown_ || cursorVisible_ != appliedVisible_ || (cursorVisible_ && cursorBlock_ != appliedBlock_)) {
    if (cursorVisible_) {
      out += caps_.showCursor;
      out += cursorBlock_ ? caps_.blockCursor : caps_.underlineCursor;
    } else {
      out += caps_.hideCursor;
    }
    cursorKnown_ = true;
    appliedVisible_ = cursorVisible_;
    appliedBlock_ = cursorBlock_;
  }
  if (cursorVisible_ && cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < columns_ && cursorY_ < rows_)
    writer_.PlaceCursor(cursorX_, cursorY_, out);
}

void NcursesTerminal::Update(const ScreenBuffer& screen) {
  if (!raw_) return;
  std::string out;
  writer_.Render(screen, out);
  ApplyCursor(out);
  Send(out);
}

// Only records the wish; the next Update sends it.
void NcursesTerminal::SetCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
}

void NcursesTerminal::Bell() { Send(caps_.bell); }

void NcursesTerminal::DrainSignalPipe() {
  char buf[64];
  for (;;) {
    const ssize_t n = read(g.pipeRead, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      switch (buf[i]) {
        case 'W': {
          const int oldColumns = columns_, oldRows = rows_;
          ReadSize();
          // Several W bytes from one drag of the window collapse: once the size is read, the later
          // ones find no difference, and one resize event results.
          if (columns_ != oldColumns || rows_ != oldRows) resizePending_ = true;
          break;
        }
        case 'C':
          // Back from a stop: whatever is on the screen now is not ours.
          ReadSize();
          raw_ = g.raw.load();
          writer_.Invalidate();
          cursorKnown_ = false;
          // Set even if the size is the same, so that the program draws its screen again.
          resizePending_ = true;
          break;
        case 'T':
          terminationWake_ = true;
          break;
        default:
          break;
      }
    }
  }
}

void NcursesTerminal::ReadInput() {
  char buf[4096];
  const ssize_t n = read(inFd_, buf, sizeof buf);
  if (n > 0) {
    decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input: the terminal is gone. Polling it again would return at
  // once, for ever; instead the program hears of it as a hang-up.
  inputClosed_ = true;
  int expected = 0;
  // A signal already recorded, such as SIGTERM, is kept.
  g_pendingTermination.compare_exchange_strong(expected, SIGHUP);
  terminationWake_ = true;
}

// Returns false on timeout, on a poll error, or when a termination signal wants attention; events
// the decoder already has go out before that last one. A negative timeout waits without limit.
bool NcursesTerminal::Poll(InputEvent& event, int timeoutMs) {
  const int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    if (resizePending_) {
      resizePending_ = false;
      writer_.Invalidate();
      event = InputEvent{};
      event.kind = InputKind::Resize;
      event.x = columns_;
      event.y = rows_;
      return true;
    }
    int64_t now = NowMs();
    if (decoder_.Next(event, now)) return true;
    if (terminationWake_) {
      terminationWake_ = false;
      return false;
    }
    const int64_t remaining = deadline < 0 ? -1 : std::max<int64_t>(0, deadline - now);
    int64_t wait = remaining;
    const int decoderWait = decoder_.TimeoutMs(now);
    // Wake early enough to decide held bytes: with 100 ms left and an Esc just read, the wait is
    // 25 ms, and the next round's Next yields the Esc key.
    if (decoderWait >= 0 && (wait < 0 || decoderWait < wait)) wait = decoderWait;
    // poll skips a negative descriptor, so closed input no longer wakes it.
    pollfd fds[2] = {{g.pipeRead, POLLIN, 0}, {inputClosed_ ? -1 : inFd_, POLLIN, 0}};
    const int r = poll(fds, 2, static_cast<int>(wait));
    if (r < 0 && errno != EINTR) return false;
    if (r > 0) {
      if (fds[0].revents & POLLIN) DrainSignalPipe();
      if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
    }
    // remaining was taken before the wait, so even a timeout of 0 polls the descriptors once and
    // gives what arrived a last chance.
    if (remaining == 0) {
      if (resizePending_) continue;
      return decoder_.Next(event, NowMs());
    }
  }
}

bool NcursesTerminal::InputPending() { return AwaitInput(0); }

bool NcursesTerminal::WaitForInput(int timeoutMs) {
  // The result is dropped: true comes back on a timeout too, and Poll tells what arrived.
  AwaitInput(timeoutMs);
  return true;
}

// Looks without reading, so whatever is there remains for Poll.
bool NcursesTerminal::AwaitInput(int timeoutMs) {
  if (resizePending_ || terminationWake_) return true;
  pollfd fds[2] = {{g.pipeRead, POLLIN, 0}, {inputClosed_ ? -1 : inFd_, POLLIN, 0}};
  return poll(fds, 2, timeoutMs) > 0;
}

}  // namespace term
