// UTF-8 is what the terminal speaks on both sides of the wire; code page 437
// is what the program speaks. These helpers sit on that border.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/term/cp437.h"

namespace term {

// Appends the UTF-8 form of c (a code point below 0x110000) to out.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

enum class Utf8Status { Ok, Incomplete, Invalid };

// Decodes one character at the start of s. On Ok, c and used are set; on
// Invalid, used is the number of bytes to throw away (at least 1). Overlong
// forms and surrogates are invalid, so no control byte can sneak in disguised.
constexpr Utf8Status DecodeUtf8(std::string_view s, char32_t& c, size_t& used) {
  used = 1;
  if (s.empty()) return Utf8Status::Incomplete;
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t length = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    c = b0;
    return Utf8Status::Ok;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return Utf8Status::Invalid;
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return Utf8Status::Incomplete;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) {
      used = i;
      return Utf8Status::Invalid;
    }
    c = (c << 6) | (b & 0x3F);
  }
  used = length;
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return Utf8Status::Invalid;
  return Utf8Status::Ok;
}

// Code page 437 text as UTF-8, for names on the host. The lower half stays
// as it is, so every byte converts back by Utf8ToCp437.
inline std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t(b) : kCp437ToUnicode[b]);
  }
  return out;
}

// UTF-8 text (a host name) as code page 437; a character without a form in
// the upper half, or a malformed sequence, becomes "?". Only the upper half:
// the glyphs of the control range must not turn a host character into a
// control byte that would not convert back.
inline std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    size_t used = 1;
    if (DecodeUtf8(utf8, c, used) != Utf8Status::Ok) {
      out += '?';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const int cp = UnicodeToCp437(c);
      out += cp >= 0x80 ? static_cast<char>(cp) : '?';
    }
    utf8.remove_prefix(used < 1 ? 1 : used);
  }
  return out;
}

}  // namespace term
