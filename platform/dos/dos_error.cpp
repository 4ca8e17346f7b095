/*
 * Folds host errno values into a few DOS codes, and asks the file system for help only when ENOENT
 * comes with a path.
 */
#include "platform/dos/dos_error.h"

#include <sys/stat.h>

#include <cerrno>

namespace dos {

namespace {

bool ParentIsDirectory(const std::string& path) {
  std::string parent;
  const auto slash = path.find_last_of('/');
  // A bare name has the current directory as its parent, and "/X" has the root, where cutting at
  // the slash would leave an empty string.
  if (slash == std::string::npos)
    parent = ".";
  else if (slash == 0)
    parent = "/";
  else
    parent = path.substr(0, slash);
  struct stat st {};
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int ErrorFromErrno(int err, const std::string& path) {
  switch (err) {
    case 0:
      return kOk;
    case ENOENT:
      if (!path.empty() && !ParentIsDirectory(path)) return kPathNotFound;
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case EXDEV:
      return kNotSameDevice;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return kDriveNotReady;
    default:
      return kAccessDenied;
  }
}

}  // namespace dos
