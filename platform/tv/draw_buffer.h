// One line of cells that a view fills before writing it to the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/term/screen_buffer.h"

inline constexpr int kMaxViewWidth = 1024;

class TDrawBuffer {
 public:
  // Each function leaves the character or the attribute alone where the
  // given one is 0, as the framework has always done; all clip at the end.
  void MoveChar(int indent, char c, uint8_t attr, int count);
  // Plain text in one attribute.
  void MoveStr(int indent, std::string_view str, uint8_t attr);
  // Text with ~highlighted~ parts: attrs low byte normal, high byte highlight.
  void MoveCStr(int indent, std::string_view str, uint16_t attrs);
  void MoveBuf(int indent, std::string_view chars, uint8_t attr, int count);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char c);

  term::Cell data[kMaxViewWidth];
};

// The length of a text without its tildes.
int CStrLen(std::string_view s);
