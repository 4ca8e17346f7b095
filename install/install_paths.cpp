/*
 * Joins and tidies DOS paths purely as text, without touching a drive. NormalizePath filters
 * characters first, then splits off the drive, and finally rebuilds the path component by
 * component, noting on the way whether anything beyond letter case or surplus backslashes had to
 * change.
 */
#include "install/install_paths.h"

#include "common/text_helpers.h"

std::string JoinPath(std::string dir, std::string_view name) {
  if (!name.empty()) {
    const bool nameHas = name.front() == '\\';
    const bool dirHas = !dir.empty() && dir.back() == '\\';
    if (nameHas && dirHas)
      name.remove_prefix(1);
    else if (!nameHas && !dirHas)
      dir += '\\';
    dir += name;
  }
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

namespace {

bool Forbidden(char c) {
  return std::string_view(" !()*+,/;<=>?[]~").find(c) != std::string_view::npos;
}

}  // namespace

bool NormalizePath(std::string& path) {
  bool changed = false;
  // The added backslash ends the last component, so the loop below finds one for every component.
  // Capitalising does not count as a change.
  std::string p = UpperCaseDE(path) + '\\';

  std::string kept;
  bool colonSeen = false;
  for (char c : p) {
    if (Forbidden(c) || (c == ':' && colonSeen)) {
      changed = true;
      continue;
    }
    if (c == ':') colonSeen = true;
    kept += c;
  }
  p = kept;

  const size_t colon = p.find(':');
  // Number of characters up to and including the colon; a proper drive gives 2. "AB:\X" gives 3,
  // keeps "A:" and is reported as changed.
  const size_t c = colon == std::string::npos ? 0 : colon + 1;
  std::string r;
  if (c >= 2) r = std::string(1, p[0]) + ':';
  if (c != 2) changed = true;

  std::string_view rest = std::string_view(p).substr(c);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    const std::string_view comp = rest.substr(0, slash);  // without its backslash
    rest.remove_prefix(slash + 1);
    const size_t dot = comp.find('.');
    std::string name(comp.substr(0, dot));
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(comp.substr(dot));
    if (name.size() > 8) {
      name.resize(8);
      changed = true;
    }
    // The extension includes its dot, hence 4: ".LONG" becomes ".LON".
    if (ext.size() > 4) {
      ext.resize(4);
      changed = true;
    }
    const std::string formed = name + ext + '\\';
    // An empty component is kept only as the root, while the result has no backslash yet; "C:\\X"
    // thus becomes "C:\X".
    if (formed.size() > 1 || r.find('\\') == std::string::npos) r += formed;
  }
  if (r.size() > 3 && r.back() == '\\') r.pop_back();
  path = r;
  return changed;
}
