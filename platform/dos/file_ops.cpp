/*
 * Carries out DOS file services with POSIX calls on host paths, turning failures into DOS error
 * codes through errno. Erase and Rename first look at the entry itself and refuse what DOS would
 * refuse, since the host call alone would go ahead. They and SyncDirectory pass a file change
 * point just before the change, so a refused call counts none.
 */
#include "platform/dos/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_change_points.h"
#include "platform/dos/find_file.h"

namespace dos {

namespace {

// Must run straight after the failed call, before anything else can overwrite errno.
int Fail(const std::string& path) { return ErrorFromErrno(errno, path); }

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int GetFAttr(const std::string& path, uint8_t& attr) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail(path);
  attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  if (!(st.st_mode & S_IWUSR)) attr |= faReadOnly;
  const std::string base = BaseName(path);
  // An empty base (path ending in "/") is tested first because front() needs a character; "." and
  // ".." are directory references, not hidden names.
  if (!base.empty() && base.front() == '.' && base != "." && base != "..") attr |= faHidden;
  return kOk;
}

int SetFAttr(const std::string& path, uint8_t attr) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail(path);
  mode_t mode = st.st_mode & 07777;
  // Setting and clearing are not exact inverses: 0664 becomes 0444, then 0644, as only the owner's
  // write bit returns.
  if (attr & faReadOnly)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (::chmod(path.c_str(), mode) != 0) return Fail(path);
  return kOk;
}

int Erase(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Fail(path);
  if (S_ISDIR(st.st_mode)) return kAccessDenied;
  // unlink checks write permission on the directory, not the file, so a read-only file would
  // otherwise vanish.
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return kAccessDenied;
  PassFileChangePoint();
  if (::unlink(path.c_str()) != 0) return Fail(path);
  return kOk;
}

int Rename(const std::string& from, const std::string& to) {
  struct stat src {};
  if (::lstat(from.c_str(), &src) != 0) return Fail(from);
  struct stat dst {};
  if (::lstat(to.c_str(), &dst) == 0) {
    // Device and inode together identify an entry, so a name differing only in case on a
    // case-insensitive file system passes.
    const bool sameEntry = dst.st_dev == src.st_dev && dst.st_ino == src.st_ino;
    if (!sameEntry) return kAccessDenied;
  }
  PassFileChangePoint();
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail(to);
  return kOk;
}

int MkDir(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) {
    if (errno == ENOENT) return kPathNotFound;
    return Fail(path);
  }
  return kOk;
}

int RmDir(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) {
    if (errno == ENOENT) return kPathNotFound;
    return Fail(path);
  }
  return kOk;
}

int ChDir(const std::string& path) {
  if (::chdir(path.c_str()) != 0) {
    if (errno == ENOENT) return kPathNotFound;
    return Fail(path);
  }
  return kOk;
}

int64_t DiskSize(const std::string& path) {
  struct statvfs vfs {};
  if (::statvfs(path.c_str(), &vfs) != 0) return -1;
  return static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize);
}

int64_t DiskFree(const std::string& path) {
  struct statvfs vfs {};
  if (::statvfs(path.c_str(), &vfs) != 0) return -1;
  // f_bavail leaves out blocks reserved for privileged users; 1000 blocks of 4096 bytes give
  // 4096000.
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  PassFileChangePoint();
  ::fsync(fd);
  ::close(fd);
}

}  // namespace dos
