// Text for the console (standard output and error) that carries names or
// bytes from outside the program: a directory or file name, a line of a
// file. A terminal takes control bytes as commands, so an ESC or OSC
// sequence in a directory name could move the cursor, retitle the window or
// worse; here each of them becomes '?': the bytes below 32, DEL (127), the
// C1 controls U+0080 to U+009F in their UTF-8 form, and the bytes 0x80 to
// 0x9F outside a UTF-8 character (an 8-bit terminal's C1 controls, 0x9B
// among them). Everything else, UTF-8 letters and the Latin-1 letters of an
// older name included, stays as it is.
#pragma once

#include <string>
#include <string_view>

std::string ConsoleSafe(std::string_view text);

// A message box text (code page 437, "\3" to centre, "\r" between lines)
// as one console line in UTF-8, made safe as above.
std::string MessageBoxTextForConsole(std::string_view cp437);
