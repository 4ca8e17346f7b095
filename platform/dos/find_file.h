// Directory search as DOS did it: a mask of name and extension with "*" and
// "?", letter case ignored, and an attribute filter in which normal files
// always match while directories, hidden and system entries match only when
// asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

inline constexpr uint8_t faReadOnly = 0x01;
inline constexpr uint8_t faHidden = 0x02;
inline constexpr uint8_t faSysFile = 0x04;
inline constexpr uint8_t faVolumeID = 0x08;
inline constexpr uint8_t faDirectory = 0x10;
inline constexpr uint8_t faArchive = 0x20;
inline constexpr uint8_t faAnyFile = 0x3F;

struct SearchRec {
  uint8_t attr = 0;
  uint32_t time = 0;  // packed DOS date and time of the last change
  int32_t size = 0;
  // The host name in code page 437 (see HostToCp437), letter case as on the
  // host. Names DOS could not hold (longer than 8.3, blanks, several dots)
  // are returned too; callers that care filter them.
  std::string name;

  // The entries still to be returned, in name order.
  std::vector<SearchRec> pending;
};

// True when the code page 437 name matches the DOS mask. Name and mask are
// split at their last "." into name and extension; in each part "?" matches
// any character or the end of the part, "*" matches the rest of the part,
// other characters match themselves ignoring case. "*.*" matches every name,
// "*" only names without an extension.
bool MatchesMask(std::string_view name, std::string_view mask);

// Starts a search of the host directory dir for entries whose names match the
// code page 437 mask. Returns 0 with the first entry in rec, kNoMoreFiles
// when nothing matches, kPathNotFound when dir is not a readable directory.
// "." and ".." are never returned; Linux names beginning with "." count as
// hidden; there are no volume labels and no system files.
int FindFirst(const std::string& dir, std::string_view mask, uint8_t attr, SearchRec& rec);
// The next entry of the search, or kNoMoreFiles.
int FindNext(SearchRec& rec);

}  // namespace dos
