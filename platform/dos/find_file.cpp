/*
 * Searches a host directory with a DOS mask and hands out the matches one at a time. FindFirst
 * reads the whole directory, filters and sorts it, and stores the result in the caller's
 * SearchRec; FindNext then only takes entries from that list. No directory handle stays open
 * between calls, so a search may be abandoned at any point, and files erased or created meanwhile
 * do not change what it returns.
 */
#include "platform/dos/find_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_time.h"
#include "platform/dos/host_names.h"

namespace dos {

namespace {

// Both sides are treated as padded with blanks to the longer length. "A" matches "A?" because "?"
// accepts the padding, while "ABC" fails at its third character, where the mask is already blank.
// What follows a "*" is not looked at, so "A*B" matches "AXYZ".
bool MatchesPart(std::string_view name, std::string_view mask) {
  const size_t n = std::max(name.size(), mask.size());
  for (size_t i = 0; i < n; ++i) {
    const char m = i < mask.size() ? mask[i] : ' ';
    if (m == '*') return true;
    const char c = i < name.size() ? name[i] : ' ';
    if (m == '?') continue;
    if (UpCaseName(m) != UpCaseName(c)) return false;
  }
  return true;
}

void SplitAtLastDot(std::string_view s, std::string_view& base, std::string_view& ext) {
  // "A.B.MAN" splits into "A.B" and "MAN". Without a dot the extension is empty, which "*" still
  // matches; this is how "*.*" finds "README".
  const size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    base = s;
    ext = {};
  } else {
    base = s.substr(0, dot);
    ext = s.substr(dot + 1);
  }
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  std::string_view nameBase, nameExt, maskBase, maskExt;
  SplitAtLastDot(name, nameBase, nameExt);
  SplitAtLastDot(mask, maskBase, maskExt);
  return MatchesPart(nameBase, maskBase) && MatchesPart(nameExt, maskExt);
}

int FindFirst(const std::string& dir, std::string_view mask, uint8_t attr, SearchRec& rec) {
  // Drops the entries left over from an earlier search with the same record.
  rec = SearchRec{};
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return kPathNotFound;
  std::vector<SearchRec> found;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view host = e->d_name;
    if (host == "." || host == "..") continue;
    SearchRec entry;
    entry.name = HostToCp437(host);
    if (!MatchesMask(entry.name, mask)) continue;
    struct stat st {};
    if (::stat(JoinHost(dir, host).c_str(), &st) != 0) continue;  // dangling link
    if (S_ISDIR(st.st_mode)) {
      entry.attr = faDirectory;
    } else if (S_ISREG(st.st_mode)) {
      entry.attr = faArchive;
      // A file too big for the 32-bit size is reported as 2147483647 bytes rather than with a
      // wrapped value.
      entry.size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
    } else {
      continue;  // devices, pipes and sockets are nothing DOS would list
    }
    if (!(st.st_mode & S_IWUSR)) entry.attr |= faReadOnly;
    if (host.front() == '.') entry.attr |= faHidden;
    // Only the directory and hidden bits filter; a read-only file is returned even when attr is 0.
    if ((entry.attr & faDirectory) && !(attr & faDirectory)) continue;
    if ((entry.attr & faHidden) && !(attr & faHidden)) continue;
    entry.time = PackedFromTimeT(st.st_mtime);
    found.push_back(std::move(entry));
  }
  ::closedir(d);
  if (found.empty()) return kNoMoreFiles;
  // Reversed, so that FindNext takes from the back.
  std::sort(found.begin(), found.end(),
            [](const SearchRec& a, const SearchRec& b) { return a.name > b.name; });
  rec.pending = std::move(found);
  return FindNext(rec);
}

int FindNext(SearchRec& rec) {
  if (rec.pending.empty()) return kNoMoreFiles;
  // Fields are copied one by one because assigning the whole entry would replace pending with the
  // entry's own empty list and end the search. At the end of the list rec keeps the last entry.
  SearchRec next = std::move(rec.pending.back());
  rec.pending.pop_back();
  rec.attr = next.attr;
  rec.time = next.time;
  rec.size = next.size;
  rec.name = std::move(next.name);
  return kOk;
}

}  // namespace dos
