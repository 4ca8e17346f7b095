/*
 * Turns text into a form a terminal prints without obeying it. MessageBoxTextForConsole first
 * drops the centring codes and makes line breaks spaces, then converts the pieces between control
 * bytes to UTF-8 and joins them with '?'. Its result passes through ConsoleSafe as well.
 */
#include "common/console_text.h"

#include "platform/dos/host_names.h"

std::string ConsoleSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 32 || b == 127) {
      out += '?';
    } else if (b == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += '?';
      ++i;
    } else {
      out += static_cast<char>(b);
    }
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
