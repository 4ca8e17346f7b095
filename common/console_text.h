// Text for the console (standard output and error) that carries names or
// bytes from outside the program: a directory or file name, a line of a
// file. A terminal takes control bytes as commands, so an ESC or OSC
// sequence in a directory name could move the cursor, retitle the window or
// worse; here each of them becomes '?': the bytes below 32, DEL (127) and
// the C1 controls U+0080 to U+009F in their UTF-8 form. Everything else,
// UTF-8 letters included, stays as it is.
#pragma once

#include <string>
#include <string_view>

std::string ConsoleSafe(std::string_view text);

// A message box text (code page 437, "\3" to centre, "\r" between lines)
// as one console line in UTF-8, made safe as above.
std::string MessageBoxTextForConsole(std::string_view cp437);
