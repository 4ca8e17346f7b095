// The DOS file services on host paths. Each returns a DOS error code (0 on
// success, see dos_error.h); none throws.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// faDirectory, faArchive for files, faReadOnly when the owner may not write,
// faHidden for names beginning with ".".
int GetFAttr(const std::string& path, uint8_t& attr);
// Only faReadOnly can be changed on the host: setting it takes every write
// permission away, clearing it gives the owner write permission back.
int SetFAttr(const std::string& path, uint8_t attr);

// Erase refuses directories and read-only files (kAccessDenied), as DOS did.
int Erase(const std::string& path);
// Rename refuses to replace an existing entry (kAccessDenied), as DOS did; a
// change of letter case of the same entry is allowed.
int Rename(const std::string& from, const std::string& to);
int MkDir(const std::string& path);
int RmDir(const std::string& path);
// The directory's entries onto the disk (a rename in it survives a power
// cut); nothing is said when that cannot be done.
void SyncDirectory(const std::string& dir);
// Changes the process's current directory.
int ChDir(const std::string& path);

// Size and free space of the file system holding path, in bytes; -1 when
// path does not exist.
int64_t DiskSize(const std::string& path);
int64_t DiskFree(const std::string& path);

}  // namespace dos
