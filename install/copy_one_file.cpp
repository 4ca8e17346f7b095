#include "install/copy_one_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "install/install_drives.h"
#include "install/install_paths.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/file_time.h"
#include "platform/dos/find_file.h"
#include "platform/dos/host_names.h"

namespace {

// The flags a failed create or write adds, by the DOS error it maps to.
uint32_t WriteFailure(int err, const std::string& path) {
  uint32_t flags = cfCannotWrite;
  switch (dos::ErrorFromErrno(err, path)) {
    case dos::kAccessDenied: flags |= cfAccessDenied; break;
    case dos::kDiskWriteError: flags |= cfDiskFull; break;
    default: break;
  }
  return flags;
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  // The result of close, which on some file systems is the first to tell
  // of a full disk.
  int Close() {
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

bool ReadBlock(int fd, char* buf, size_t size, ssize_t& got) {
  do got = ::read(fd, buf, size);
  while (got < 0 && errno == EINTR);
  return got >= 0;
}

bool WriteAll(int fd, const char* buf, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    buf += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string TempNameFor(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  std::string temp = base + ".$$$";
  if (dos::SameName(temp, fileName)) temp = base + ".$$1";
  return temp;
}

uint32_t CopyOneFile(bool overwriteNewer, const std::string& fileName,
                     const std::string& sourceDir, const std::string& targetDir,
                     const TCopyProgress& progress) {
  // 1. The source.
  const std::string sourcePath = HostFileIn(sourceDir, fileName);
  Fd source(sourcePath.empty() ? -1 : ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.Open()) return cfSourceUnreadable;
  // 2. The target directory, level by level.
  if (!CreatePath(targetDir)) return cfCannotWrite;
  const std::string targetPath = HostFileIn(targetDir, fileName);
  const std::string tempPath = HostFileIn(targetDir, TempNameFor(fileName));
  if (targetPath.empty() || tempPath.empty()) return cfCannotWrite;
  // 3. The source's date.
  struct stat src {};
  if (::fstat(source.Get(), &src) != 0) return cfSourceUnreadable;
  const uint32_t sourceTime = dos::PackedFromTimeT(src.st_mtime);
  // 4. A newer target is never replaced without asking.
  bool targetExists = false;
  if (!overwriteNewer) {
    Fd target(::open(targetPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!target.Open()) {
      if (errno != ENOENT) return cfTargetUnreadable;
    } else {
      targetExists = true;
      struct stat tgt {};
      if (::fstat(target.Get(), &tgt) != 0) return cfTargetUnreadable;
      if (sourceTime < dos::PackedFromTimeT(tgt.st_mtime)) return cfTargetNewer;
    }
  } else {
    struct stat tgt {};
    targetExists = ::lstat(targetPath.c_str(), &tgt) == 0;
  }
  // 5. A read-only target goes back to the caller, which makes it writable
  // before the next attempt.
  if (targetExists) {
    uint8_t attr = 0;
    if (dos::GetFAttr(targetPath, attr) != dos::kOk) return cfTargetUnreadable;
    if (attr & dos::faReadOnly) return cfTargetReadOnly;
  }
  // 6. The temporary file.
  Fd temp(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!temp.Open()) return WriteFailure(errno, tempPath);
  // 7. The data, block by block.
  uint32_t flags = 0;
  char buf[kCopyBlockSize];
  int64_t written = 0;
  for (;;) {
    ssize_t got = 0;
    if (!ReadBlock(source.Get(), buf, sizeof buf, got)) {
      flags = cfSourceUnreadable;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(temp.Get(), buf, static_cast<size_t>(got))) {
      flags = WriteFailure(errno, tempPath);
      break;
    }
    written += got;
    if (!progress(written)) {
      flags = cfPartialTarget;
      break;
    }
  }
  // 8. Date, time and permissions, then the complete file takes the
  // target's place. Replacing an installed file waits until the new one is
  // on the disk, so that even a power cut leaves one of the two whole.
  if (flags == 0) {
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    if (::fchmod(temp.Get(), (src.st_mode & 0777) | S_IWUSR) != 0 ||
        ::futimens(temp.Get(), times) != 0 || (targetExists && ::fsync(temp.Get()) != 0))
      flags = WriteFailure(errno, tempPath);
  }
  if (temp.Close() != 0 && flags == 0) flags = WriteFailure(errno, tempPath);
  if (flags == 0 && ::rename(tempPath.c_str(), targetPath.c_str()) != 0)
    flags = WriteFailure(errno, targetPath);
  if (flags != 0) flags |= cfPartialTarget;
  return flags;
}
