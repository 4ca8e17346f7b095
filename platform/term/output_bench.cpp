// How many bytes the terminal gets for a keystroke that changes one cell,
// and for a full repaint, and how long the writer takes for them.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/term/screen_writer.h"

namespace {

// A screen as the program shows it: desktop pattern, a window with a frame
// and text, a menu bar and a status line in other colours.
term::ScreenBuffer TypicalScreen(int w, int h) {
  term::ScreenBuffer s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = term::Cell{0xB1, 0x71};
  for (int x = 0; x < w; ++x) {
    s.At(x, 0) = term::Cell{static_cast<uint8_t>(x % 9 == 0 ? ' ' : 'a' + x % 26), 0x70};
    s.At(x, h - 1) = term::Cell{static_cast<uint8_t>(x % 7 == 0 ? ' ' : 'A' + x % 26), 0x70};
  }
  for (int y = 3; y < h - 3; ++y)
    for (int x = 5; x < w - 5; ++x) {
      const bool frame = y == 3 || y == h - 4 || x == 5 || x == w - 6;
      s.At(x, y) = term::Cell{static_cast<uint8_t>(frame ? 0xCD : 'a' + (x * y) % 26), frame ? uint8_t{0x1F} : uint8_t{0x1E}};
    }
  return s;
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  const int w = 80, h = 25;
  const term::ColourMode modes[] = {term::ColourMode::Colours16, term::ColourMode::Colours8, term::ColourMode::Mono};
  const char* names[] = {"16 colours", "8 colours", "monochrome"};
  for (int m = 0; m < 3; ++m) {
    term::ScreenWriter writer(modes[m]);
    term::ScreenBuffer screen = TypicalScreen(w, h);
    std::string out;
    writer.Render(screen, out);
    const size_t full = out.size();

    // One keystroke in an input line: one cell changes, the cursor moves on.
    const int rounds = 10000;
    size_t keystrokeBytes = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
      const int x = 10 + i % 50;
      screen.At(x, 10).ch = static_cast<uint8_t>('a' + i % 26);
      out.clear();
      writer.Render(screen, out);
      writer.PlaceCursor(x + 1, 10, out);
      keystrokeBytes += out.size();
    }
    const auto t1 = Clock::now();

    // One cell far from the cursor (a clock, a status field): jump there and back.
    size_t remoteBytes = 0;
    for (int i = 0; i < rounds; ++i) {
      screen.At(w - 2, 0) = term::Cell{static_cast<uint8_t>('0' + i % 10), static_cast<uint8_t>(i % 2 ? 0x70 : 0x74)};
      out.clear();
      writer.Render(screen, out);
      writer.PlaceCursor(20, 10, out);
      remoteBytes += out.size();
    }
    const auto t1b = Clock::now();

    const int repaints = 1000;
    size_t repaintBytes = 0;
    for (int i = 0; i < repaints; ++i) {
      writer.Invalidate();
      out.clear();
      writer.Render(screen, out);
      repaintBytes += out.size();
    }
    const auto t2 = Clock::now();
    const double keyUs = std::chrono::duration<double, std::micro>(t1 - t0).count() / rounds;
    const double fullUs = std::chrono::duration<double, std::micro>(t2 - t1b).count() / repaints;
    std::printf("%-10s %dx%d: typed character %.1f bytes (%.1f us), one remote cell with new colour %.1f bytes, "
                "full repaint %zu bytes (first %zu, %.1f us)\n",
                names[m], w, h, static_cast<double>(keystrokeBytes) / rounds, keyUs,
                static_cast<double>(remoteBytes) / rounds, repaintBytes / repaints, full, fullUs);
  }
  return 0;
}
