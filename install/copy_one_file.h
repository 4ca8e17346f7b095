// Copying one file of the installation: the outcome as copy flags.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// 0 is success; otherwise a union of these.
inline constexpr uint32_t cfPartialTarget = 0x1;  // the temporary file is left to delete
inline constexpr uint32_t cfTargetNewer = 0x4;
inline constexpr uint32_t cfTargetReadOnly = 0x40;
inline constexpr uint32_t cfDiskFull = 0x100;
inline constexpr uint32_t cfAccessDenied = 0x200;
inline constexpr uint32_t cfCannotWrite = 0x800;
inline constexpr uint32_t cfSourceUnreadable = 0x10000;
inline constexpr uint32_t cfTargetUnreadable = 0x20000;

// Large enough that a big file copies at the disk's speed, small enough
// that the progress bar moves smoothly and a cancel is answered at once.
inline constexpr uint32_t kCopyBlockSize = 64 * 1024;

class TInstallDirs;

// Called after every block with the bytes of this file written so far;
// false stops the copy.
using TCopyProgress = std::function<bool(int64_t written)>;

// The name of the temporary file beside the target: the whole file is
// written there first, so an installed file is never destroyed by a copy
// that fails or is cancelled half-way.
std::string TempNameFor(const std::string& fileName);

// Copies fileName from the source directory sourceSubDir to the target
// directory targetSubDir of dirs (usually the same subdirectory). The file
// goes to the temporary file there, gets the source's date, time and
// permission bits (plus the owner's write permission) and replaces the
// target only once complete. Unless overwriteNewer, a target newer than the
// source is reported instead of replaced.
uint32_t CopyOneFile(bool overwriteNewer, const std::string& fileName, TInstallDirs& dirs,
                     const std::string& sourceSubDir, const std::string& targetSubDir,
                     const TCopyProgress& progress);
