// German literals in UTF-8 source, converted to code page 437 at compile
// time: "Öffnen"_cp. A character that code page 437 lacks fails to compile.
#pragma once

#include <cstddef>
#include <string>

#include "platform/term/cp437.h"

namespace cp_literal_detail {

template <std::size_t N>
struct Utf8Source {
  char text[N]{};
  constexpr Utf8Source(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Cp437Bytes {
  char bytes[N]{};
  std::size_t size = 0;
};

// Fails constant evaluation (and so the build) on malformed UTF-8 or on a
// character without a code page 437 form.
inline void CharacterNotInCodePage437() {}

template <std::size_t N>
constexpr Cp437Bytes<N> Convert(const Utf8Source<N>& src) {
  Cp437Bytes<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {
    const auto b0 = static_cast<unsigned char>(src.text[i]);
    char32_t c = 0;
    std::size_t len = 1;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      c = b0 & 0x1F;
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      c = b0 & 0x0F;
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
      c = b0 & 0x07;
      len = 4;
    } else {
      CharacterNotInCodePage437();
    }
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k + 1 >= N) CharacterNotInCodePage437();
      c = (c << 6) | (static_cast<unsigned char>(src.text[i + k]) & 0x3F);
    }
    const int cp = term::UnicodeToCp437(c);
    if (cp < 0) CharacterNotInCodePage437();
    out.bytes[out.size++] = static_cast<char>(cp);
    i += len;
  }
  return out;
}

}  // namespace cp_literal_detail

template <cp_literal_detail::Utf8Source S>
std::string operator""_cp() {
  static constexpr auto converted = cp_literal_detail::Convert(S);
  return std::string(converted.bytes, converted.size);
}
