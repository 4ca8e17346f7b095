// Replacing a data file so that a crash, a full disk or a killed process in
// the middle leaves the old file intact: the new bytes go to a temporary file
// in the same directory, are synced, and only then renamed over the old one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace atomic_file {

// Result codes are the DOS errors the programs test.
inline constexpr int kOk = 0;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskWriteError = 101;

// Writes `bytes` as the whole content of the host file `path`. An existing
// file keeps its permissions; one without the owner's write permission (the
// DOS read-only attribute) is refused with kAccessDenied, as DOS refused to
// create over it. On any failure the old file is untouched and no temporary
// file is left behind; osError, when given, gets the system's error number
// (0 when the refusal was the program's own).
int WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
              int* osError = nullptr);

// Makes the complete file `tempPath` the file `path` (same directory): syncs
// it, renames it over `path` and syncs the directory. On failure `path` is
// untouched and `tempPath` stays for the caller to remove. osError as above.
int Commit(const std::string& tempPath, const std::string& path, int* osError = nullptr);

// True when fileName is the name WriteFile gives its temporary file beside
// targetName: the target's name, a dot and six letters or digits.
bool IsTempNameOf(std::string_view fileName, std::string_view targetName);

// Removes what a WriteFile of `path` killed half-way left beside it: the
// regular files of this user named as IsTempNameOf says, and nothing else
// (no link, no directory, no other name). Returns how many went.
int RemoveStaleTemps(const std::string& path);

// Reads a whole host file of at most `maxBytes` bytes; false when it cannot
// be opened or read.
bool ReadFile(const std::string& path, std::string& out, std::size_t maxBytes);

}  // namespace atomic_file
