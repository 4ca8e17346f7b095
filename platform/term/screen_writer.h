// Brings the terminal from the screen it shows to a new ScreenBuffer with as
// few bytes as it can: only changed cells, the cursor moved only where a jump
// is needed, colours changed only where they change. It writes into a string;
// the backend sends it, the tests replay it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/term/screen_buffer.h"

namespace term {

enum class ColourMode : uint8_t {
  Colours16,  // ANSI 30-37/40-47 and 90-97/100-107
  Colours8,   // ANSI 30-37/40-47, bold for a bright foreground, blink for bit 7
  Mono,       // reverse for a light background, bold for bright, underline for 0x01
};

// The rendition a DOS attribute gets on the terminal. Colours are in ANSI
// order (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, 8-15 the bright ones); -1 is the terminal's default.
struct Rendition {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, underline = false, reverse = false;
  bool operator==(const Rendition&) const = default;
};
Rendition RenditionOf(uint8_t attr, ColourMode mode);

class ScreenWriter {
 public:
  explicit ScreenWriter(ColourMode mode = ColourMode::Colours16) : mode_(mode) {}

  ColourMode Mode() const { return mode_; }
  // Forgets what the terminal shows, so that the next Render repaints all:
  // after a resize, a Resume, or anything else that may have written to it.
  void Invalidate();
  void SetMode(ColourMode mode) {
    mode_ = mode;
    Invalidate();
  }

  // Appends to out what turns the terminal's screen into screen. The
  // terminal's auto-wrap is expected to be off.
  void Render(const ScreenBuffer& screen, std::string& out);
  // Appends the cursor movement to (x, y), if the cursor is not there.
  void PlaceCursor(int x, int y, std::string& out);

 private:
  void MoveTo(int x, int y, std::string& out);
  void SetRendition(const Rendition& r, std::string& out);

  ColourMode mode_;
  ScreenBuffer shown_;
  bool valid_ = false;
  int cursorX_ = -1, cursorY_ = -1;  // -1: not known
  Rendition current_;
  bool renditionKnown_ = false;
  uint32_t glyphGeneration_ = 0;  // of the glyphs shown_ was written with
};

}  // namespace term
