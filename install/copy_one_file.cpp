#include "install/copy_one_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "install/install_dirs.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_change_points.h"
#include "platform/dos/file_time.h"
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
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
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

// The bits a new file loses on creation; read once, as reading it means
// setting it.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

// Whether the target's file system makes files without a name; it is
// tried once.
bool unnamedFiles = true;

// Gives the unnamed file fd the name in dirFd: by the descriptor itself
// where the kernel allows it to the file's creator, else through /proc.
int LinkUnnamed(int fd, int dirFd, const std::string& name) {
  static bool byDescriptor = true;
  if (byDescriptor) {
    if (::linkat(fd, "", dirFd, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != EPERM && errno != ENOENT) return -1;
    byDescriptor = false;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW);
}

}  // namespace

std::string TempNameFor(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  std::string temp = base + ".$$$";
  if (dos::SameName(temp, fileName)) temp = base + ".$$1";
  return temp;
}

uint32_t CopyOneFile(bool overwriteNewer, const std::string& fileName, TInstallDirs& dirs,
                     const std::string& sourceSubDir, const std::string& targetSubDir,
                     const TCopyProgress& progress) {
  // 1. The source.
  TInstallDir* sourceDir = dirs.Source(sourceSubDir);
  if (!sourceDir) return cfSourceUnreadable;
  const std::optional<std::string> sourceName = sourceDir->Find(fileName);
  Fd source(sourceName ? ::openat(sourceDir->Fd(), sourceName->c_str(), O_RDONLY | O_CLOEXEC) : -1);
  if (!source.Open()) return cfSourceUnreadable;
  // 2. The target directory, level by level.
  TInstallDir* dir = dirs.Target(targetSubDir);
  if (!dir) return cfCannotWrite;
  const std::string targetName = dir->HostName(fileName);
  const std::string tempName = dir->HostName(TempNameFor(fileName));
  // 3. The source's date.
  struct stat src {};
  if (::fstat(source.Get(), &src) != 0) return cfSourceUnreadable;
  const uint32_t sourceTime = dos::PackedFromTimeT(src.st_mtime);
  // 4. A newer target is never replaced without asking. What the directory
  // does not hold needs no look on the disk.
  bool targetExists = false;
  struct stat tgt {};
  if (!overwriteNewer) {
    if (dir->Find(fileName)) {
      Fd target(::openat(dir->Fd(), targetName.c_str(), O_RDONLY | O_CLOEXEC));
      if (!target.Open()) {
        if (errno != ENOENT) return cfTargetUnreadable;
      } else {
        targetExists = true;
        if (::fstat(target.Get(), &tgt) != 0) return cfTargetUnreadable;
        if (sourceTime < dos::PackedFromTimeT(tgt.st_mtime)) return cfTargetNewer;
      }
    }
  } else {
    targetExists = ::fstatat(dir->Fd(), targetName.c_str(), &tgt, AT_SYMLINK_NOFOLLOW) == 0;
    if (targetExists && S_ISLNK(tgt.st_mode) && ::fstatat(dir->Fd(), targetName.c_str(), &tgt, 0) != 0)
      return cfTargetUnreadable;
  }
  // 5. A read-only target goes back to the caller, which makes it writable
  // before the next attempt.
  if (targetExists && !(tgt.st_mode & S_IWUSR)) return cfTargetReadOnly;
  // 6. The temporary file. One that is new to the target is written
  // without a name and linked in once complete, so that nothing half
  // written ever carries a name there, even when the installer is killed.
  // One that replaces an installed file is written under the temporary
  // name, always as a new file so that it gets the mode asked for; one left
  // behind by an earlier attempt goes first.
  const mode_t mode = (src.st_mode & 0777) | S_IWUSR;
  const bool unnamed = !targetExists && unnamedFiles;
  Fd temp;
  if (unnamed) {
    dos::PassFileChangePoint();
    temp = Fd(::openat(dir->Fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!temp.Open()) {
      // A file system or kernel without them; a full disk or a refusal is
      // reported as for any file.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return WriteFailure(errno, tempName);
      unnamedFiles = false;
      return CopyOneFile(overwriteNewer, fileName, dirs, sourceSubDir, targetSubDir, progress);
    }
  }
  for (int attempt = 0; !temp.Open() && attempt < 2; ++attempt) {
    dos::PassFileChangePoint();
    temp = Fd(::openat(dir->Fd(), tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!temp.Open() && (errno != EEXIST || ::unlinkat(dir->Fd(), tempName.c_str(), 0) != 0))
      break;
  }
  if (!temp.Open()) return WriteFailure(errno, tempName);
  if (!unnamed) dir->Added(tempName);
  // 7. The data, block by block.
  uint32_t flags = 0;
  static char buf[kCopyBlockSize];
  int64_t written = 0;
  for (;;) {
    ssize_t got = 0;
    if (!ReadBlock(source.Get(), buf, sizeof buf, got)) {
      flags = cfSourceUnreadable;
      break;
    }
    if (got == 0) break;
    dos::PassFileChangePoint();
    if (!WriteAll(temp.Get(), buf, static_cast<size_t>(got))) {
      flags = WriteFailure(errno, tempName);
      break;
    }
    written += got;
    if (!progress(written)) {
      flags = cfPartialTarget;
      break;
    }
    // A short block that completes the file is its last: one read fewer
    // for every small file.
    if (static_cast<size_t>(got) < sizeof buf && written >= src.st_size) break;
  }
  // 8. Date, time and permissions, then the complete file takes the
  // target's place. Replacing an installed file waits until the new one is
  // on the disk, so that even a power cut leaves one of the two whole.
  if (flags == 0) {
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    if (((mode & ~CreationMask()) != mode && ::fchmod(temp.Get(), mode) != 0) ||
        ::futimens(temp.Get(), times) != 0 || (targetExists && ::fsync(temp.Get()) != 0))
      flags = WriteFailure(errno, tempName);
  }
  if (flags == 0 && unnamed) {
    dos::PassFileChangePoint();
    if (LinkUnnamed(temp.Get(), dir->Fd(), targetName) != 0) {
      // A file that appeared meanwhile is looked at as any installed
      // file; without a way to link (no /proc) the run goes on by name.
      if (errno == EEXIST)
        dir->Added(targetName);
      else
        unnamedFiles = false;
      return CopyOneFile(overwriteNewer, fileName, dirs, sourceSubDir, targetSubDir, progress);
    }
    dir->Added(targetName);
    dir->Changed();
    if (temp.Close() != 0) {
      flags = WriteFailure(errno, targetName);
      ::unlinkat(dir->Fd(), targetName.c_str(), 0);
      dir->Removed(targetName);
    }
    return flags;
  }
  if (temp.Close() != 0 && flags == 0) flags = WriteFailure(errno, tempName);
  if (flags == 0 && !unnamed) {
    dos::PassFileChangePoint();
    if (::renameat(dir->Fd(), tempName.c_str(), dir->Fd(), targetName.c_str()) != 0) {
      flags = WriteFailure(errno, targetName);
    } else {
      dir->Removed(tempName);
      dir->Added(targetName);
      dir->Changed();
    }
  }
  if (flags != 0 && !unnamed) flags |= cfPartialTarget;
  return flags;
}
