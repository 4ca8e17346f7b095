#include "platform/term/ncurses_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/term/cp437.h"
#include "platform/term/terminal_model.h"

namespace term {
namespace {

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A pseudo terminal: the backend gets the slave side, the test plays the
// terminal emulator on the master side.
class Pty {
 public:
  Pty(int columns = 80, int rows = 25) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ok_ = openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
    if (ok_) fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  bool Ok() const { return ok_; }
  int Slave() const { return slave_; }
  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // All the program wrote so far.
  std::string Output() {
    std::string out;
    char buf[4096];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) break;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  void SetSize(int columns, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  void HangUp() {
    close(master_);
    master_ = -1;
  }
  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

 private:
  int master_ = -1, slave_ = -1;
  bool ok_ = false;
};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(NcursesTerminal, TakesOverTheTerminalAndGivesItBack) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  const termios before = pty.Modes();
  {
    auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color"), nullptr);  // one at a time
    EXPECT_EQ(t->Columns(), 80);
    EXPECT_EQ(t->Rows(), 25);
    EXPECT_TRUE(t->HasColour());
    const termios raw = pty.Modes();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO));
    EXPECT_TRUE(raw.c_lflag & ISIG);  // for Ctrl+Z
    EXPECT_EQ(raw.c_cc[VINTR], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VSUSP], before.c_cc[VSUSP]);
    const std::string entered = pty.Output();
    EXPECT_TRUE(Contains(entered, "\x1b[?1049h")) << testing::PrintToString(entered);
    EXPECT_TRUE(Contains(entered, "\x1b[?1006h"));

    t->Suspend();
    EXPECT_TRUE(pty.Modes().c_lflag & ICANON);
    EXPECT_TRUE(Contains(pty.Output(), "\x1b[?1049l"));
    t->Resume();
    EXPECT_FALSE(pty.Modes().c_lflag & ICANON);
  }
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cc[VINTR], before.c_cc[VINTR]);
  const std::string left = pty.Output();
  EXPECT_TRUE(Contains(left, "\x1b[?1049l")) << testing::PrintToString(left);
  EXPECT_TRUE(Contains(left, "\x1b[?1006l"));
}

TEST(NcursesTerminal, KeysMouseAndEscArriveThroughPoll) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
  ASSERT_NE(t, nullptr);
  InputEvent e;

  int64_t start = Now();
  EXPECT_FALSE(t->Poll(e, 60));
  EXPECT_GE(Now() - start, 55);

  pty.Type("\x1b[1;3R\x1bOR\x1b[21~\x1b[<0;3;2M");
  const uint16_t keys[] = {0x6A00, 0x3D00, 0x4400};
  for (uint16_t key : keys) {
    ASSERT_TRUE(t->Poll(e, 1000));
    EXPECT_EQ(e.kind, InputKind::Key);
    EXPECT_EQ(e.keyCode, key);
  }
  ASSERT_TRUE(t->Poll(e, 1000));
  EXPECT_EQ(e.kind, InputKind::MouseDown);
  EXPECT_EQ(e.x, 2);
  EXPECT_EQ(e.y, 1);

  // Esc alone is decided inside Poll, after a short wait and not before,
  // even by a Poll that would wait for ever (the alarm ends a hung test).
  pty.Type("\x1b");
  start = Now();
  alarm(10);
  ASSERT_TRUE(t->Poll(e, -1));
  alarm(0);
  const int64_t waited = Now() - start;
  EXPECT_EQ(e.keyCode, 0x011B);
  EXPECT_GE(waited, KeyDecoder::kEscTimeoutMs - 5);
  EXPECT_LT(waited, 500);
}

TEST(NcursesTerminal, ResizeAndTerminationSignalsWakePoll) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
  ASSERT_NE(t, nullptr);
  InputEvent e;

  pty.SetSize(100, 30);
  raise(SIGWINCH);  // the kernel sends it only to the terminal's own session
  ASSERT_TRUE(t->Poll(e, 1000));
  EXPECT_EQ(e.kind, InputKind::Resize);
  EXPECT_EQ(e.x, 100);
  EXPECT_EQ(e.y, 30);
  EXPECT_EQ(t->Columns(), 100);

  EXPECT_EQ(TakePendingTerminationSignal(), 0);
  raise(SIGTERM);
  const int64_t start = Now();
  alarm(10);
  EXPECT_FALSE(t->Poll(e, -1));
  alarm(0);
  EXPECT_LT(Now() - start, 1000);
  EXPECT_EQ(TakePendingTerminationSignal(), SIGTERM);
  EXPECT_EQ(TakePendingTerminationSignal(), 0);
}

TEST(NcursesTerminal, WhatItWritesShowsTheBuffer) {
  Pty pty(40, 10);
  ASSERT_TRUE(pty.Ok());
  TerminalModel model(40, 10);
  for (const char* type : {"xterm-256color", "xterm", "vt100"}) {
    auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), type);
    ASSERT_NE(t, nullptr);
    const ColourMode mode = ColourModeOf(t->Caps().colours);
    EXPECT_EQ(t->HasColour(), std::string(type) != "vt100") << type;
    ScreenBuffer screen(40, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) screen.At(x, y) = Cell{static_cast<uint8_t>(x * 10 + y), static_cast<uint8_t>(x + y * 16)};
    t->Update(screen);
    screen.At(5, 5) = Cell{'Q', 0x4E};
    t->SetCursor(6, 5, true, false);
    t->Update(screen);
    const std::string out = pty.Output();
    model.Write(out);
    EXPECT_EQ(model.Error(), "") << type << " " << testing::PrintToString(out.substr(0, 80));
    EXPECT_FALSE(model.AutoWrap()) << type;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(model.At(x, y).glyph, kCp437ToUnicode[screen.At(x, y).ch]) << type << " " << x << "," << y;
        ASSERT_EQ(model.At(x, y).rendition, RenditionOf(screen.At(x, y).attr, mode)) << type << " " << x << "," << y;
      }
    EXPECT_EQ(model.CursorX(), 6);
    EXPECT_EQ(model.CursorY(), 5);
    EXPECT_TRUE(model.CursorVisible());
    t.reset();
    model.Write(pty.Output());
  }
}

// A typed character: the cell and nothing else, in one write, because the
// terminal's cursor ends where the program wants it. A cursor that must
// move goes out in the same write as the cells.
TEST(NcursesTerminal, OneWritePerUpdateWithTheCursorInIt) {
  Pty pty(40, 10);
  ASSERT_TRUE(pty.Ok());
  auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
  ASSERT_NE(t, nullptr);
  ScreenBuffer screen(40, 10);
  t->SetCursor(5, 3, true, false);
  t->Update(screen);
  pty.Output();
  const struct {
    const char* what;
    int x, y;
    uint8_t ch, attr;
    int cursorX;
    std::string sent;
  } steps[] = {
      {"a digit", 5, 3, '7', 0x07, 6, "7"},
      {"the next one", 6, 3, '8', 0x07, 7, "8"},
      {"a letter that is two bytes in UTF-8", 7, 3, 0x84, 0x07, 8, "\xC3\xA4"},
      {"a cell elsewhere, the cursor back", 0, 0, 'X', 0x07, 8, "\x1b[HX\x1b[4;9H"},
  };
  for (const auto& step : steps) {
    screen.At(step.x, step.y) = Cell{step.ch, step.attr};
    t->SetCursor(step.cursorX, 3, true, false);
    const auto before = NcursesTerminal::Sent();
    t->Update(screen);
    const auto after = NcursesTerminal::Sent();
    EXPECT_EQ(after.writes - before.writes, 1u) << step.what;
    EXPECT_EQ(pty.Output(), step.sent) << step.what;
  }
  // Nothing changed, the cursor where it was: nothing is written at all.
  const auto before = NcursesTerminal::Sent();
  t->Update(screen);
  EXPECT_EQ(NcursesTerminal::Sent().writes, before.writes);
}

TEST(NcursesTerminal, LostTerminalIsAHangUpNotABusyLoop) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
  ASSERT_NE(t, nullptr);
  pty.HangUp();
  InputEvent e;
  EXPECT_FALSE(t->Poll(e, 1000));
  EXPECT_EQ(TakePendingTerminationSignal(), SIGHUP);
  const int64_t start = Now();
  EXPECT_FALSE(t->Poll(e, 80));
  EXPECT_GE(Now() - start, 75);  // it waited instead of spinning on the dead descriptor
}

// Waits up to timeoutMs for the child to change state; false on time-out.
bool WaitFor(pid_t child, int& status, int options, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if (waitpid(child, &status, options | WNOHANG) == child) return true;
    usleep(10000);
  }
  return false;
}

// A child process that opens the pty as its terminal and runs body on it.
// It ends with 3 when the terminal does not open and with 4 when body
// returns; -1 when there is no child.
template <class Body>
pid_t ForkOnTerminal(Pty& pty, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    auto t = NcursesTerminal::Open(pty.Slave(), pty.Slave(), "xterm-256color");
    if (!t) _exit(3);
    body(*t);
    _exit(4);
  }
  return child;
}

TEST(NcursesTerminal, FatalSignalRestoresTheTerminal) {
  // TERM and HUP first ask the program to quit in order; one that comes
  // while such a request is still pending ends it like the others.
  const struct {
    int sig;
    int times;
  } cases[] = {{SIGINT, 1}, {SIGABRT, 1}, {SIGSEGV, 1}, {SIGPIPE, 1}, {SIGTERM, 2}, {SIGHUP, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    const termios before = pty.Modes();
    // The signal ends the child before its body returns.
    const int sig = c.sig, times = c.times;
    const pid_t child = ForkOnTerminal(pty, [sig, times](NcursesTerminal&) {
      for (int i = 0; i < times; ++i) raise(sig);
    });
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_TRUE(WaitFor(child, status, 0, 5000));
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer had SEGV first: handed on to it, it reports and exits.
    if (sig == SIGSEGV && WIFEXITED(status)) {
      EXPECT_NE(WEXITSTATUS(status), 4) << "survived the signal";
    } else
#endif
    {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), sig);
    }
    EXPECT_EQ(pty.Modes().c_lflag, before.c_lflag);
    const std::string out = pty.Output();
    EXPECT_TRUE(Contains(out, "\x1b[?1006l")) << testing::PrintToString(out);
    EXPECT_TRUE(Contains(out, "\x1b[?1049l"));
  }
}

TEST(NcursesTerminal, StopAndContinueGiveTheTerminalBackAndRepaint) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  const termios before = pty.Modes();
  const pid_t child = ForkOnTerminal(pty, [](NcursesTerminal& t) {
    InputEvent e;
    const int64_t end = Now() + 10000;
    while (Now() < end)
      if (t.Poll(e, 100) && e.kind == InputKind::Resize) _exit(e.x == 80 && e.y == 25 ? 42 : 5);
    _exit(6);
  });
  ASSERT_GE(child, 0);
  usleep(200000);
  pty.Output();
  kill(child, SIGTSTP);
  int status = 0;
  ASSERT_TRUE(WaitFor(child, status, WUNTRACED, 5000));
  if (WIFEXITED(status)) {
    // An orphaned process group is not stopped (as under CI without a
    // terminal): the program must still have given the terminal back and
    // then taken it again, with a repaint.
    EXPECT_EQ(WEXITSTATUS(status), 42);
    const std::string out = pty.Output();
    const size_t left = out.find("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(out.find("\x1b[?1049h", left), std::string::npos);
    return;
  }
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(pty.Modes().c_lflag, before.c_lflag);
  EXPECT_TRUE(Contains(pty.Output(), "\x1b[?1049l"));
  kill(child, SIGCONT);
  ASSERT_TRUE(WaitFor(child, status, 0, 5000));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 42);
  EXPECT_TRUE(Contains(pty.Output(), "\x1b[?1049h"));
}

}  // namespace
}  // namespace term
