// Paths in the DOS form the user types ("C:\TARVO\BEISPIEL"), as text only.
#pragma once

#include <string>
#include <string_view>

// Dir and Name with one backslash between them; a trailing backslash of the
// result goes, so the root C:\ joined with nothing gives C: alone.
std::string JoinPath(std::string dir, std::string_view name);

// Puts a typed target path into the form DOS accepts: capitals, only the
// first colon, no forbidden characters, names of at most 8 and extensions
// of at most 3 characters, no empty components but the root, no trailing
// backslash but the root's. True when the path had to be changed, which the
// target dialog refuses.
bool NormalizePath(std::string& path);
