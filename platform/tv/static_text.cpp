/*
 * Draws a text word-wrapped into the view's rows, reading it through the virtual GetText so that a
 * subclass can supply another. Draw keeps one position in the text and moves it on row by row;
 * text beyond the last row is not shown.
 */
#include "platform/tv/static_text.h"

#include "platform/tv/stream.h"

namespace {
const TPalette cpStaticText = TPaletteOf("\x06");

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string aText)
    : TView(bounds), text(std::move(aText)) {
  growMode |= gfGrowHiX;
}

TStaticText::TStaticText(TStream& s) : TView(s), text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(text);
}

const TPalette& TStaticText::GetPalette() const {
  return cpStaticText;
}

void TStaticText::GetText(std::string& s) {
  s = text;
}

void TStaticText::Draw() {
  auto color = static_cast<uint8_t>(GetColor(1));
  std::string s;
  GetText(s);
  const int l = static_cast<int>(s.size());
  const int width = size.x;
  int p = 0;
  bool center = false;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, width);
    if (p < l && width > 0) {
      if (s[p] == '\x03') {
        center = true;
        ++p;
      }
      const int start = p;
      int lastBreak;
      // Take whole words while they fit the width.
      do {
        lastBreak = p;
        while (p < l && s[p] == ' ') ++p;
        while (p < l && s[p] != ' ' && !IsBreak(s[p])) ++p;
      } while (p < l && p < start + width && !IsBreak(s[p]));
      // With width 12, "one two three four" runs to 13 and goes back to lastBreak 7, giving "one
      // two"; a word longer than the row has no such break and is cut at the width.
      if (p > start + width) p = lastBreak > start ? lastBreak : start + width;
      int indent = center ? (width - (p - start)) / 2 : 0;
      b.MoveBuf(indent, std::string_view(s).substr(start, p - start), color, p - start);
      while (p < l && s[p] == ' ') ++p;
      if (p < l && IsBreak(s[p])) {
        center = false;
        // CR LF is one break; counted twice it would leave an empty row.
        if (s[p] == '\r' && p + 1 < l && s[p + 1] == '\n') ++p;
        ++p;
      }
    }
    WriteLine(0, y, width, 1, b);
  }
}
