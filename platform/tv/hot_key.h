// Hot keys of control texts: the character after the first "~", compared
// without regard to case (the German umlauts of code page 437 included).
#pragma once

#include <string_view>

#include "platform/tv/event.h"

// Upper case of a code page 437 character: ASCII letters and ä ö ü.
inline char UpCaseCp437(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  switch (u) {
    case 0x84:
      return static_cast<char>(0x8E);  // ä
    case 0x94:
      return static_cast<char>(0x99);  // ö
    case 0x81:
      return static_cast<char>(0x9A);  // ü
    default:
      return c;
  }
}

// The upper-case hot key of a text, 0 when it has none.
inline char HotKey(std::string_view s) {
  size_t p = s.find('~');
  if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
  return UpCaseCp437(s[p + 1]);
}

// Whether a key event is the hot key c: Alt+c always, the plain character
// when plainToo is set (the focused view did not want it).
inline bool IsHotKey(const TEvent& event, char c, bool plainToo) {
  if (c == 0 || event.what != evKeyDown) return false;
  if (GetAltCode(c) != 0 && event.keyDown.keyCode == GetAltCode(c)) return true;
  return plainToo && event.keyDown.charCode != 0 &&
         UpCaseCp437(static_cast<char>(event.keyDown.charCode)) == c;
}
