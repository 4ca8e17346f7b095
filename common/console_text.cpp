#include "common/console_text.h"

#include "platform/dos/host_names.h"
#include "platform/term/utf8.h"

std::string ConsoleSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text[0]);
    char32_t c = 0;
    std::size_t used = 1;
    if (b < 0x80) {
      out += b < 32 || b == 127 ? '?' : static_cast<char>(b);
    } else if (term::DecodeUtf8(text, c, used) == term::Utf8Status::Ok) {
      if (c <= 0x9F)
        out += '?';
      else
        out.append(text.substr(0, used));
    } else {
      // A byte that is no part of a UTF-8 character: a terminal set for an
      // 8-bit code takes 0x80 to 0x9F as controls (0x9B opens a command
      // sequence as ESC [ does); the letters above them stay.
      used = 1;
      out += b <= 0x9F ? '?' : static_cast<char>(b);
    }
    text.remove_prefix(used);
  }
  return out;
}

std::string MessageBoxTextForConsole(std::string_view cp437) {
  std::string plain;
  for (char c : cp437) {
    if (c == '\3') continue;
    plain += c == '\r' ? ' ' : c;
  }
  // Converted as text, not as glyphs: code page 437 has pictures for the
  // control bytes, which would hide what was in a name.
  std::string out;
  std::size_t start = 0;
  // Running one past the end flushes the last piece.
  for (std::size_t i = 0; i <= plain.size(); ++i) {
    if (i == plain.size() || static_cast<unsigned char>(plain[i]) < 32 || plain[i] == 127) {
      out += dos::Cp437ToHost(plain.substr(start, i - start));
      if (i < plain.size()) out += '?';
      start = i + 1;
    }
  }
  return ConsoleSafe(out);
}
