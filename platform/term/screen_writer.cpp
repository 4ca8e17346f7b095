#include "platform/term/screen_writer.h"

#include "platform/term/cp437.h"
#include "platform/term/glyph_overrides.h"
#include "platform/term/utf8.h"

namespace term {

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, light
// grey) to ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells the writer rewrites rather than jumping over them, when
// they carry the colours already set: a cursor jump costs more.
constexpr int kMaxRewrittenGap = 4;

void AppendNumber(std::string& out, int n) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out.push_back(digits[--len]);
}

void AppendColour(std::string& params, int colour, int base, int brightBase, int dflt) {
  if (!params.empty()) params.push_back(';');
  if (colour < 0) AppendNumber(params, dflt);
  else if (colour < 8) AppendNumber(params, base + colour);
  else AppendNumber(params, brightBase + colour - 8);
}

void AppendFlag(std::string& params, int code) {
  if (!params.empty()) params.push_back(';');
  AppendNumber(params, code);
}

}  // namespace

Rendition RenditionOf(uint8_t attr, ColourMode mode) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  const bool high = attr & 0x80;
  Rendition r;
  switch (mode) {
    case ColourMode::Colours16:
      r.fg = kDosToAnsi[fg & 7] + (fg & 8);
      r.bg = kDosToAnsi[bg] + (high ? 8 : 0);
      break;
    case ColourMode::Colours8:
      r.fg = kDosToAnsi[fg & 7];
      r.bold = fg & 8;
      r.bg = kDosToAnsi[bg];
      r.blink = high;
      break;
    case ColourMode::Mono:
      r.reverse = bg != 0;
      r.bold = fg & 8;
      r.underline = bg == 0 && (fg & 7) == 1;
      break;
  }
  return r;
}

void ScreenWriter::Invalidate() {
  valid_ = false;
  renditionKnown_ = false;
  cursorX_ = cursorY_ = -1;
}

void ScreenWriter::MoveTo(int x, int y, std::string& out) {
  out += "\x1b[";
  if (x != 0 || y != 0) {
    AppendNumber(out, y + 1);
    out.push_back(';');
    AppendNumber(out, x + 1);
  }
  out.push_back('H');
  cursorX_ = x;
  cursorY_ = y;
}

void ScreenWriter::PlaceCursor(int x, int y, std::string& out) {
  if (x != cursorX_ || y != cursorY_) MoveTo(x, y, out);
}

void ScreenWriter::SetRendition(const Rendition& r, std::string& out) {
  if (renditionKnown_ && r == current_) return;
  const Rendition& c = current_;
  // Attributes switch off only through a reset, and not every terminal
  // knows the single codes for it; then everything is set afresh.
  const bool reset = !renditionKnown_ || (c.bold && !r.bold) || (c.blink && !r.blink) ||
                     (c.underline && !r.underline) || (c.reverse && !r.reverse) || (c.fg >= 0 && r.fg < 0) ||
                     (c.bg >= 0 && r.bg < 0);
  const Rendition from = reset ? Rendition{} : c;
  std::string params;
  if (reset) params.push_back('0');
  if (r.bold && !from.bold) AppendFlag(params, 1);
  if (r.underline && !from.underline) AppendFlag(params, 4);
  if (r.blink && !from.blink) AppendFlag(params, 5);
  if (r.reverse && !from.reverse) AppendFlag(params, 7);
  if (r.fg != from.fg) AppendColour(params, r.fg, 30, 90, 39);
  if (r.bg != from.bg) AppendColour(params, r.bg, 40, 100, 49);
  out += "\x1b[";
  out += params;
  out.push_back('m');
  current_ = r;
  renditionKnown_ = true;
}

void ScreenWriter::Render(const ScreenBuffer& screen, std::string& out) {
  const int width = screen.Width(), height = screen.Height();
  const bool full = !valid_ || shown_.Width() != width || shown_.Height() != height ||
                    glyphGeneration_ != GlyphGeneration();
  if (full) {
    // The terminal may be larger than the screen, and may hold anything.
    out += "\x1b[0m\x1b[H\x1b[2J";
    current_ = Rendition{};
    renditionKnown_ = true;
    cursorX_ = cursorY_ = 0;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell& cell = screen.At(x, y);
      if (!full && cell == shown_.At(x, y)) continue;
      if (cursorY_ != y || cursorX_ != x) {
        bool fill = cursorY_ == y && cursorX_ >= 0 && cursorX_ < x && x - cursorX_ <= kMaxRewrittenGap &&
                    renditionKnown_;
        for (int gx = cursorX_; fill && gx < x; ++gx) fill = RenditionOf(screen.At(gx, y).attr, mode_) == current_;
        if (fill) {
          for (int gx = cursorX_; gx < x; ++gx) AppendUtf8(out, GlyphOf(screen.At(gx, y).ch));
          cursorX_ = x;
        } else {
          MoveTo(x, y, out);
        }
      }
      SetRendition(RenditionOf(cell.attr, mode_), out);
      AppendUtf8(out, GlyphOf(cell.ch));
      // In the last column terminals differ about where the cursor stays.
      cursorX_ = x + 1 < width ? x + 1 : -1;
    }
  }
  shown_ = screen;
  valid_ = true;
  glyphGeneration_ = GlyphGeneration();
}

}  // namespace term
