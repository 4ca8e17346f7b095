// The error codes a DOS program tests after a failed service call. Linux has
// no critical-error prompt, so every failure returns at once as one of these.
#pragma once

#include <string>

namespace dos {

inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kDriveNotReady = 21;
// Not a DOS code: the run-time's "disk write error", which is how a full
// disk shows itself to the program.
inline constexpr int kDiskWriteError = 101;

// The DOS code for an errno value. For ENOENT the parent directory of path
// decides between "file not found" and "path not found", as DOS tells them
// apart; pass an empty path when that does not matter.
int ErrorFromErrno(int err, const std::string& path = {});

}  // namespace dos
