// What the terminal can do, read once from terminfo at start-up. Nothing is
// asked of the terminal itself, so start-up never waits for a reply.
#pragma once

#include <string>

#include "platform/term/screen_writer.h"

namespace term {

struct TerminalCaps {
  bool known = false;           // terminfo knew the terminal type
  int colours = -1;             // terminfo "colors"; below 8 means monochrome
  bool mouse = false;           // xterm mouse reports in SGR encoding
  std::string enterAltScreen;   // smcup
  std::string leaveAltScreen;   // rmcup
  std::string hideCursor;       // civis
  std::string showCursor;       // cnorm
  std::string blockCursor;      // Ss(2), else cvvis
  std::string underlineCursor;  // Ss(4), empty when the shape cannot be set
  std::string resetCursorShape; // Se
  std::string autoWrapOff;      // rmam
  std::string autoWrapOn;       // smam
  std::string bell;             // bel
  int columns = 0, lines = 0;   // terminfo's idea of the size, for when the kernel has none
};

// Reads the terminfo entry of termName (nullptr: $TERM). A type terminfo does
// not know gets plain ANSI sequences and monochrome.
TerminalCaps LoadTerminalCaps(const char* termName);

ColourMode ColourModeOf(int colours);

}  // namespace term
