// A small model of a terminal for tests: it replays the bytes a writer sent
// (cursor positioning, colours, UTF-8 text) into a grid of glyphs and
// renditions, and notes every byte a real terminal would take as anything
// else - a raw control character, an unknown or broken escape sequence.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/screen_writer.h"

namespace term {

// The default value is a blank in the terminal's default colours; Resize and a scroll fill new
// cells with it.
struct ModelCell {
  char32_t glyph = U' ';
  Rendition rendition;
};

// Write reads the lead byte and hands over to Escape or Text, which return the index to go on
// from. Text decodes one character and Put stores it in the current rendition; Escape moves the
// cursor or changes modes and rendition. Replay goes on after an error. Width and height must be
// at least 1 before text is written.
class TerminalModel {
 public:
  TerminalModel(int width, int height) { Resize(width, height); }

  // As a terminal window changes size: what fits stays, the rest is blank.
  void Resize(int width, int height) {
    // Built aside because the row stride changes: from 80 to 100 columns, cell (3, 2) moves from
    // index 163 to 203. At still reads with the old width_, so the members change after the copy.
    std::vector<ModelCell> cells(static_cast<size_t>(width) * height);
    for (int y = 0; y < height && y < height_; ++y)
      for (int x = 0; x < width && x < width_; ++x) cells[static_cast<size_t>(y) * width + x] = At(x, y);
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
    if (cursorX_ >= width_) cursorX_ = width_ - 1;
    if (cursorY_ >= height_) cursorY_ = height_ - 1;
    pendingWrap_ = false;
  }

  void Write(std::string_view bytes) {
    // Nothing is carried over between calls, so a sequence or a multi-byte character must lie
    // whole within one call.
    for (size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
      } else if (b < 0x20 || b == 0x7F) {
        Fail("raw control byte " + std::to_string(b));
        ++i;
      } else {
        i = Text(bytes, i);
      }
    }
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const ModelCell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool AutoWrap() const { return autoWrap_; }
  // Empty while every byte made sense.
  const std::string& Error() const { return error_; }

 private:
  ModelCell& Cell(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  void Fail(const std::string& what) {
    // The first failure is kept, since later ones may just follow from it.
    if (error_.empty()) error_ = what;
  }

  size_t Text(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 means 3 bytes, while a stray continuation byte such as
    // 0x80 gives 0 and is refused.
    size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      Fail("broken UTF-8");
      return i + 1;
    }
    char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) {
        Fail("broken UTF-8");
        // Goes on at the offending byte, not after it, so an ESC that cuts a character short is
        // still read as a sequence.
        return i + k;
      }
      // Six bits per continuation byte: E2 99 A5 goes 0x02, 0x99, 0x2665.
      c = (c << 6) | (b & 0x3F);
    }
    // These arrive as two well-formed bytes, so the raw control check in Write does not catch
    // them.
    if (c >= 0x80 && c < 0xA0) Fail("C1 control");
    Put(c);
    return i + n;
  }

  void Put(char32_t c) {
    // The wrap waits for the next glyph: filling the bottom-right cell does not scroll, but one
    // glyph more does, and that counts as an error.
    if (pendingWrap_) {
      pendingWrap_ = false;
      cursorX_ = 0;
      if (++cursorY_ >= height_) {
        cells_.erase(cells_.begin(), cells_.begin() + width_);
        cells_.resize(static_cast<size_t>(width_) * height_);
        cursorY_ = height_ - 1;
        Fail("screen scrolled");
      }
    }
    Cell(cursorX_, cursorY_) = ModelCell{c, rendition_};
    if (cursorX_ + 1 < width_) ++cursorX_;
    else if (autoWrap_) pendingWrap_ = true;
  }

  // ESC [ params final; the only escape sequences a writer may send.
  size_t Escape(std::string_view s, size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      Fail("escape without [");
      return i + 1;
    }
    size_t k = i + 2;
    char prefix = 0;
    if (k < s.size() && s[k] == '?') prefix = s[k++];
    std::vector<int> params;
    // -1 marks an omitted parameter, which param() replaces by the default: ESC [ H becomes 1;1,
    // the top left corner.
    int current = -1;
    std::string intermediate;
    for (; k < s.size(); ++k) {
      const char c = s[k];
      if (c >= '0' && c <= '9') {
        current = (current < 0 ? 0 : current) * 10 + (c - '0');
      } else if (c == ';') {
        params.push_back(current);
        current = -1;
      } else if (c >= 0x20 && c <= 0x2F) {
        intermediate.push_back(c);
      } else {
        break;
      }
    }
    if (k >= s.size()) {
      Fail("unterminated sequence");
      return k;
    }
    // The last parameter has no ';' after it, so it is added here; params is therefore never
    // empty.
    params.push_back(current);
    const char final = s[k];
    auto param = [&](size_t n, int dflt) { return n < params.size() && params[n] >= 0 ? params[n] : dflt; };
    if (prefix == '?' && (final == 'h' || final == 'l')) {
      for (int p : params) {
        if (p == 25) cursorVisible_ = final == 'h';
        else if (p == 7) autoWrap_ = final == 'h';
        else if (p != 1000 && p != 1002 && p != 1006 && p != 1049 && p != 12) Fail("unknown mode");
      }
    } else if (prefix == 0 && intermediate.empty() && final == 'H') {
      // From 1-based to 0-based, held at the far edge: 30;5 on 25 rows gives row 24, column 4.
      cursorY_ = std::min(param(0, 1), height_) - 1;
      cursorX_ = std::min(param(1, 1), width_) - 1;
      pendingWrap_ = false;
    } else if (prefix == 0 && intermediate.empty() && final == 'J' && param(0, 0) == 2) {
      // Blanks take the current background, so a writer must reset the rendition before clearing
      // to get default ones. The cursor stays where it is.
      for (auto& cell : cells_) cell = ModelCell{U' ', Rendition{-1, rendition_.bg}};
    } else if (prefix == 0 && intermediate.empty() && final == 'm') {
      Sgr(params);
    } else if (prefix == 0 && intermediate == " " && final == 'q') {
      // cursor shape
    } else if (prefix == 0 && intermediate.empty() && final == 't') {
      // window title saved and restored around the alternate screen
    } else {
      Fail(std::string("unknown sequence final ") + final);
    }
    return k + 1;
  }

  void Sgr(const std::vector<int>& params) {
    for (int p : params) {
      // Codes apply from left to right, so a reset wipes what came before it: 0;1;93 ends as bold
      // with foreground 11. An omitted parameter is -1 and resets too.
      if (p <= 0) rendition_ = Rendition{};
      else if (p == 1) rendition_.bold = true;
      else if (p == 4) rendition_.underline = true;
      else if (p == 5) rendition_.blink = true;
      else if (p == 7) rendition_.reverse = true;
      else if (p == 22) rendition_.bold = false;
      else if (p == 24) rendition_.underline = false;
      else if (p == 25) rendition_.blink = false;
      else if (p == 27) rendition_.reverse = false;
      else if (p >= 30 && p <= 37) rendition_.fg = p - 30;
      else if (p == 39) rendition_.fg = -1;
      else if (p >= 40 && p <= 47) rendition_.bg = p - 40;
      else if (p == 49) rendition_.bg = -1;
      else if (p >= 90 && p <= 97) rendition_.fg = p - 90 + 8;
      else if (p >= 100 && p <= 107) rendition_.bg = p - 100 + 8;
      else Fail("unknown SGR " + std::to_string(p));
    }
  }

  int width_ = 0, height_ = 0;
  std::vector<ModelCell> cells_;
  int cursorX_ = 0, cursorY_ = 0;
  bool pendingWrap_ = false;
  // On at the start, so a test replaying ScreenWriter output first switches it off with mode 7.
  bool autoWrap_ = true;
  bool cursorVisible_ = true;
  Rendition rendition_;
  std::string error_;
};

}  // namespace term
