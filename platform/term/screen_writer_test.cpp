#include "platform/term/screen_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/term/cp437.h"
#include "platform/term/terminal_model.h"

namespace term {
namespace {

// What a DOS attribute must look like, written from the colour names so
// that it does not lean on the writer's own table.
Rendition Expected(uint8_t attr, ColourMode mode) {
  enum { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };
  // DOS: black, blue, green, cyan, red, magenta, brown, light grey.
  const int ansiOfDos[8] = {Black, Blue, Green, Cyan, Red, Magenta, Yellow, White};
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  Rendition r;
  if (mode == ColourMode::Colours16) {
    r.fg = ansiOfDos[fg % 8] + (fg >= 8 ? 8 : 0);
    r.bg = ansiOfDos[bg] + (attr >= 0x80 ? 8 : 0);
  } else if (mode == ColourMode::Colours8) {
    r.fg = ansiOfDos[fg % 8];
    r.bg = ansiOfDos[bg];
    r.bold = fg >= 8;
    r.blink = attr >= 0x80;
  } else {
    r.bold = fg >= 8;
    r.reverse = bg != 0;
    r.underline = bg == 0 && fg % 8 == 1;
  }
  return r;
}

TEST(ScreenWriter, AttributesMapToRenditions) {
  const struct {
    uint8_t attr;
    ColourMode mode;
    Rendition r;
  } cases[] = {
      {0x1E, ColourMode::Colours16, {11, 4}},  // yellow on blue
      {0x70, ColourMode::Colours16, {0, 7}},   // black on light grey
      {0x4F, ColourMode::Colours16, {15, 1}},  // white on red
      {0xB1, ColourMode::Colours16, {4, 14}},  // blue on bright cyan
      {0x1E, ColourMode::Colours8, {3, 4, true}},
      {0xB1, ColourMode::Colours8, {4, 6, false, true}},
      {0x07, ColourMode::Mono, {}},
      {0x0F, ColourMode::Mono, {-1, -1, true}},
      {0x70, ColourMode::Mono, {-1, -1, false, false, false, true}},
      {0x01, ColourMode::Mono, {-1, -1, false, false, true}},
      {0x09, ColourMode::Mono, {-1, -1, true, false, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenditionOf(c.attr, c.mode), c.r) << std::hex << int(c.attr) << " mode " << int(c.mode);
    EXPECT_EQ(Expected(c.attr, c.mode), c.r) << std::hex << int(c.attr);
  }
}

void ExpectShows(const TerminalModel& model, const ScreenBuffer& screen, ColourMode mode, int step) {
  ASSERT_EQ(model.Error(), "") << "step " << step;
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) {
      const Cell& cell = screen.At(x, y);
      const ModelCell& shown = model.At(x, y);
      ASSERT_EQ(shown.glyph, kCp437ToUnicode[cell.ch]) << "step " << step << " at " << x << "," << y;
      ASSERT_EQ(shown.rendition, Expected(cell.attr, mode))
          << "step " << step << " at " << x << "," << y << " attr " << int(cell.attr);
    }
}

TEST(ScreenWriter, ReplayedOutputEqualsBufferUnderRandomEdits) {
  for (ColourMode mode : {ColourMode::Colours16, ColourMode::Colours8, ColourMode::Mono}) {
    std::mt19937 rng(42 + static_cast<int>(mode));
    auto random = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    ScreenWriter writer(mode);
    TerminalModel model(80, 25);
    model.Write("\x1b[?7l");
    ScreenBuffer screen(80, 25);
    for (int step = 0; step < 300; ++step) {
      const int what = random(20);
      if (what == 0) {
        // The window changes size: the terminal keeps what fits.
        const int w = 1 + random(100), h = 1 + random(40);
        screen.Resize(w, h);
        model.Resize(w, h);
      } else if (what == 1) {
        // Someone else wrote to the terminal (a shell while suspended).
        model.Write("\x1b[1;1Hjunk\x1b[7m more junk\x1b[0m");
        writer.Invalidate();
      }
      // A keystroke's worth of cells, or a whole window drawn.
      const int cells = what == 2 ? screen.Width() * screen.Height() : 1 + random(12);
      const int x0 = random(screen.Width()), y0 = random(screen.Height());
      const uint8_t attr = static_cast<uint8_t>(random(256));
      for (int i = 0; i < cells; ++i) {
        const int x = (x0 + i) % screen.Width(), y = (y0 + (x0 + i) / screen.Width()) % screen.Height();
        Cell& c = screen.At(x, y);
        c.ch = static_cast<uint8_t>(random(256));
        c.attr = random(3) == 0 ? static_cast<uint8_t>(random(256)) : attr;
      }
      std::string out;
      writer.Render(screen, out);
      model.Write(out);
      ExpectShows(model, screen, mode, step);
      const int cx = random(screen.Width()), cy = random(screen.Height());
      out.clear();
      writer.PlaceCursor(cx, cy, out);
      model.Write(out);
      ASSERT_EQ(model.CursorX(), cx);
      ASSERT_EQ(model.CursorY(), cy);
    }
  }
}

TEST(ScreenWriter, OneChangedCellCostsAFewBytes) {
  ScreenWriter writer(ColourMode::Colours16);
  ScreenBuffer screen(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) screen.At(x, y) = Cell{static_cast<uint8_t>('A' + x % 26), 0x1E};
  std::string out;
  writer.Render(screen, out);
  EXPECT_GT(out.size(), 2000u);

  const struct {
    int x, y;
    Cell cell;
    size_t maxBytes;
  } edits[] = {
      {40, 12, {'x', 0x1E}, 10},   // same colours: cursor jump and the glyph
      {41, 12, {'y', 0x1E}, 10},
      {10, 3, {0xC4, 0x70}, 24},   // other colours and a three-byte glyph
      {79, 24, {0x03, 0x4F}, 24},  // the bottom-right corner
  };
  for (const auto& e : edits) {
    screen.At(e.x, e.y) = e.cell;
    out.clear();
    writer.Render(screen, out);
    EXPECT_LE(out.size(), e.maxBytes) << e.x << "," << e.y;
    EXPECT_GT(out.size(), 0u);
  }
  out.clear();
  writer.Render(screen, out);
  EXPECT_EQ(out, "");  // nothing changed, nothing sent
}

TEST(ScreenWriter, ControlCodesGoOutAsGlyphs) {
  ScreenWriter writer(ColourMode::Colours8);
  ScreenBuffer screen(32, 1);
  for (int x = 0; x < 32; ++x) screen.At(x, 0).ch = static_cast<uint8_t>(x == 27 ? 0x1B : x);
  std::string out;
  writer.Render(screen, out);
  // Every ESC in the output must start a sequence, never be cell content.
  TerminalModel model(32, 1);
  model.Write("\x1b[?7l");
  model.Write(out);
  EXPECT_EQ(model.Error(), "");
  EXPECT_EQ(model.At(3, 0).glyph, U'♥');
  EXPECT_EQ(model.At(21, 0).glyph, U'§');
  EXPECT_EQ(model.At(27, 0).glyph, U'←');
  for (char c : out) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == 0x1B);
}

}  // namespace
}  // namespace term
