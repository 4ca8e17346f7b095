/*
 * Looks up capabilities in the terminfo entry that Load makes current, so the lookups need a
 * successful Load first and end with Release.
 */
#include "platform/term/terminfo_query.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

namespace {

// tigetstr fails in two ways: -1 cast to a pointer when the name is no string capability, null
// when the terminal lacks it.
bool Present(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

}  // namespace

bool Load(const char* termName) {
  int err = 0;
  // Descriptor -1: terminfo is not to touch the terminal, not even to ask
  // its size.
  return setupterm(const_cast<char*>(termName), -1, &err) == OK;
}

void Release() {
  // Detaching first leaves null behind, so a second Release does nothing.
  TERMINAL* loaded = set_curterm(nullptr);
  if (loaded != nullptr) del_curterm(loaded);
}

int Number(const char* name) { return tigetnum(const_cast<char*>(name)); }

bool String(const char* name, std::string& out) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (!Present(s)) return false;
  out = s;
  return true;
}

bool StringWith(const char* name, int parameter, std::string& out) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (!Present(s)) return false;
  // The result sits in a buffer ncurses owns and reuses, hence the copy into out.
  const char* expanded = tiparm(s, parameter);
  if (expanded == nullptr) return false;
  out = expanded;
  return true;
}

}  // namespace terminfo
