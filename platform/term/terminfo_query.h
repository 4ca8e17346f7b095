// The few terminfo calls the terminal layer makes. They live behind this
// header because ncurses' own header declares a `struct term` (clashing with
// our namespace) and macros for every capability name.
#pragma once

#include <string>

namespace terminfo {

// Loads the entry of a terminal type; false when terminfo does not know it.
bool Load(const char* termName);
// Frees what Load loaded.
void Release();
// A numeric capability; negative when absent.
int Number(const char* name);
// A string capability, false when absent.
bool String(const char* name, std::string& out);
// A string capability with its one parameter filled in.
bool StringWith(const char* name, int parameter, std::string& out);

}  // namespace terminfo
