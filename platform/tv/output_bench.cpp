// What reaches the terminal for a typed character and for one changed cell
// far from the cursor: the program's own flush (TProgram
// on the real backend) on a pseudo terminal, counting the write() calls
// and the bytes that arrive on the other side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/term/ncurses_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace {

// Counts and discards what has already arrived, without waiting: the zero timeout makes poll
// return at once when nothing is pending. An error or end of file also ends the count.
size_t Drain(int master) {
  size_t total = 0;
  char buf[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return total;
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return total;
    total += static_cast<size_t>(n);
  }
}

// Averages per round: writes and bytes as the terminal class counts them, arrived as read from the
// other end, us as the time spent in Flush alone.
struct Cost {
  double writes = 0, bytes = 0, arrived = 0, us = 0;
};

// Runs step rounds times, each followed by the program's flush.
template <class Step>
Cost Measure(TProgram& app, int master, int rounds, Step step) {
  using Clock = std::chrono::steady_clock;
  // Output left over from the setup must not be charged to the first round.
  Drain(master);
  // The counters run on across calls, so the cost is the difference of two readings.
  const auto before = term::NcursesTerminal::Sent();
  size_t arrived = 0;
  double us = 0;
  for (int i = 0; i < rounds; ++i) {
    step(i);
    const auto t0 = Clock::now();
    app.Flush();
    us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    // Both ends belong to this one thread, so nobody else empties the pseudo terminal; left
    // undrained, it could fill up and block a later Flush.
    arrived += Drain(master);
  }
  const auto after = term::NcursesTerminal::Sent();
  return {double(after.writes - before.writes) / rounds, double(after.bytes - before.bytes) / rounds,
          double(arrived) / rounds, us / rounds};
}

}  // namespace

int main() {
  int master = -1, slave = -1;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    std::perror("openpty");
    return 1;
  }
  fcntl(master, F_SETFL, O_NONBLOCK);
  for (const char* type : {"xterm-256color", "xterm", "vt100"}) {
    auto terminal = term::NcursesTerminal::Open(slave, slave, type);
    if (!terminal) return 1;
    auto app = std::make_unique<TApplication>(*terminal);
    app->Init();
    auto d = std::make_unique<TDialog>(TRect(10, 5, 70, 15), "Eingabe");
    // Insert hands back a plain pointer while the dialog owns the view, so line and text stay
    // valid after the dialog itself is moved into the desktop.
    auto* line = d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 57, 3), 200));
    auto* text = d->Insert(std::make_unique<TStaticText>(TRect(3, 5, 20, 6), "0"));
    TProgram::deskTop->Insert(std::move(d));
    line->Focus();
    app->Flush();

    // The digits 0 to 9 in turn go straight to the input line, so no event loop is part of the
    // measurement.
    const Cost typed = Measure(*app, master, 50, [&](int i) {
      TEvent e = TEvent::Key(static_cast<uint16_t>('0' + i % 10));
      line->HandleEvent(e);
    });
    const Cost remote = Measure(*app, master, 200, [&](int i) {
      text->text = std::to_string(i);
      text->DrawView();
    });
    std::printf("%-15s typed character: %.2f writes, %.1f bytes (%.1f arrived, %.1f us); "
                "a cell far from the cursor: %.2f writes, %.1f bytes\n",
                type, typed.writes, typed.bytes, typed.arrived, typed.us, remote.writes, remote.bytes);
    // The application holds a reference to the terminal and has to go first; both are gone before
    // the next type is opened on the same slave.
    app.reset();
    terminal.reset();
  }
  close(master);
  close(slave);
  return 0;
}
