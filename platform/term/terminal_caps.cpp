/*
 * Fills a TerminalCaps from the terminfo entry of a terminal type, or from fixed escape strings
 * when there is no such entry. Strings come through Str or Param, which strip the padding and turn
 * a missing capability into a fallback or an empty string. The entry has to be loaded before the
 * queries and is released after the last one.
 */
#include "platform/term/terminal_caps.h"

#include <cstdlib>
#include <string_view>

#include "platform/term/terminfo_query.h"

namespace term {

namespace {

// terminfo strings may carry padding ($<5>), which is for the library's own
// output routine; we send the bytes ourselves and terminals need none.
std::string WithoutPadding(const std::string& str) {
  std::string out;
  for (const char* p = str.c_str(); *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end && *end != '>') ++end;
      // "a$<5>b" gives "ab": p lands on '>' and the loop steps past it. Without a closing '>' the
      // text stays, so "a$<5" comes out unchanged.
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

std::string Str(const char* name, std::string_view fallback = {}) {
  std::string s;
  if (!terminfo::String(name, s)) return std::string(fallback);
  return WithoutPadding(s);
}

std::string Param(const char* name, int value) {
  std::string s;
  if (!terminfo::StringWith(name, value, s)) return {};
  return WithoutPadding(s);
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

// A count of 256 gives Colours16; -1, left when the type is unknown, gives Mono.
ColourMode ColourModeOf(int colours) {
  if (colours >= 16) return ColourMode::Colours16;
  if (colours >= 8) return ColourMode::Colours8;
  return ColourMode::Mono;
}

TerminalCaps LoadTerminalCaps(const char* termName) {
  TerminalCaps caps;
  if (termName == nullptr) termName = std::getenv("TERM");
  const std::string_view name = termName ? termName : "";
  if (!name.empty() && terminfo::Load(termName)) {
    caps.known = true;
    caps.colours = terminfo::Number("colors");
    caps.enterAltScreen = Str("smcup");
    caps.leaveAltScreen = Str("rmcup");
    caps.hideCursor = Str("civis");
    caps.showCursor = Str("cnorm");
    caps.blockCursor = Param("Ss", 2);
    caps.underlineCursor = Param("Ss", 4);
    caps.resetCursorShape = Str("Se");
    if (caps.blockCursor.empty()) caps.blockCursor = Str("cvvis");
    caps.autoWrapOff = Str("rmam");
    caps.autoWrapOn = Str("smam");
    caps.bell = Str("bel", "\a");
    caps.columns = terminfo::Number("cols");
    caps.lines = terminfo::Number("lines");
    const bool kmous = !Str("kmous").empty();
    // A name such as "linux-16color" rules the mouse out even if kmous exists, while
    // "screen-256color" gets it without kmous.
    caps.mouse = name.substr(0, 5) != "linux" &&
                 (kmous || Contains(name, "xterm") || Contains(name, "screen") || Contains(name, "tmux") ||
                  Contains(name, "rxvt"));
    terminfo::Release();
  } else {
    caps.hideCursor = "\x1b[?25l";
    caps.showCursor = "\x1b[?25h";
    caps.autoWrapOff = "\x1b[?7l";
    caps.autoWrapOn = "\x1b[?7h";
    caps.bell = "\a";
  }
  if (caps.columns < 0) caps.columns = 0;
  if (caps.lines < 0) caps.lines = 0;
  return caps;
}

}  // namespace term
