// What the installer's stages hand on to each other.
#pragma once

#include <cstdint>
#include <string>

// The installer's own directory: in DOS form, as the copy dialog shows it
// ("A:\"), and as the host directory it stands for.
inline std::string SourceDir;
inline std::string SourceHostDir;
// The target directory confirmed in the target dialog, in capitals.
inline std::string TargetDir;
// The sum of the sizes of all files of the script.
inline int64_t TotalSize = 0;
