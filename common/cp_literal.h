// German literals in UTF-8 source, converted to code page 437 at compile
// time: "Öffnen"_cp. A character that code page 437 lacks fails to compile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"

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
  std::string_view rest(src.text, N - 1);
  while (!rest.empty()) {
    char32_t c = 0;
    std::size_t used = 1;
    if (term::DecodeUtf8(rest, c, used) != term::Utf8Status::Ok) CharacterNotInCodePage437();
    const int cp = term::UnicodeToCp437(c);
    if (cp < 0) CharacterNotInCodePage437();
    out.bytes[out.size++] = static_cast<char>(cp);
    rest.remove_prefix(used);
  }
  return out;
}

}  // namespace cp_literal_detail

template <cp_literal_detail::Utf8Source S>
std::string operator""_cp() {
  static constexpr auto converted = cp_literal_detail::Convert(S);
  return std::string(converted.bytes, converted.size);
}
