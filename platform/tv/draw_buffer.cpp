/*
 * Fills a row of screen cells with characters and attributes, clipping at both ends. Text that
 * starts left of the row still counts its hidden characters, so the visible part keeps its place.
 */
#include "platform/tv/draw_buffer.h"

#include <algorithm>

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  // An indent of -2 with a count of 5 fills cells 0 to 2.
  for (int i = std::max(indent, 0); i < indent + count && i < kMaxViewWidth; ++i) {
    if (c != 0) data[i].ch = static_cast<uint8_t>(c);
    if (attr != 0) data[i].attr = attr;
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  int i = indent;
  for (char c : str) {
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      data[i].ch = static_cast<uint8_t>(c);
      if (attr != 0) data[i].attr = attr;
    }
    ++i;
  }
}

void TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  // Each tilde switches between the two attributes and takes up no cell: "~N~ame" draws N with the
  // high byte and "ame" with the low one, four cells in all.
  bool high = false;
  int i = indent;
  for (char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      data[i].ch = static_cast<uint8_t>(c);
      uint8_t attr = high ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs);
      if (attr != 0) data[i].attr = attr;
    }
    ++i;
  }
}

void TDrawBuffer::MoveBuf(int indent, std::string_view chars, uint8_t attr, int count) {
  // The count is cut to the length of chars, so nothing is read past its end.
  for (int k = 0; k < count && k < static_cast<int>(chars.size()); ++k) {
    int i = indent + k;
    if (i >= kMaxViewWidth) break;
    if (i < 0) continue;
    data[i].ch = static_cast<uint8_t>(chars[k]);
    if (attr != 0) data[i].attr = attr;
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth) data[indent].attr = attr;
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < kMaxViewWidth) data[indent].ch = static_cast<uint8_t>(c);
}

int CStrLen(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}
