/*
 * Puts file contents on disk through a temporary file and a rename, and reads whole files back.
 * The full write and the commit of a ready-made temporary file share one last step, which syncs
 * the data before the rename and the directory after it. System errors are folded into the few DOS
 * codes callers test, while the raw number travels beside them. A separate clean-up finds
 * leftovers by the name pattern that mkstemp produces here, so the two must stay in step.
 */
#include "common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include "platform/dos/file_change_points.h"
#include "platform/dos/file_ops.h"

namespace atomic_file {
namespace {

// Errors not listed, a full disk (ENOSPC) among them, count as write errors.
int CodeOf(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    default:
      return kDiskWriteError;
  }
}

// "F" gives ".", "/F" gives "/" and "a/b/F" gives "a/b".
std::string DirOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int CommitFile(const std::string& tempPath, const std::string& path, int& err) {
  const int fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CodeOf(err = errno);
  dos::PassFileChangePoint();
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  const bool synced = ::fsync(fd) == 0;
  // Saved before close, which may change errno.
  if (!synced) err = errno;
  ::close(fd);
  if (!synced) return kDiskWriteError;
  dos::PassFileChangePoint();
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return CodeOf(err = errno);
  dos::SyncDirectory(DirOf(path));
  return kOk;
}

int WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes, int& err) {
  mode_t mode = 0644;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    // These two refusals leave err at 0, which tells the caller that no system call failed.
    if (S_ISDIR(old.st_mode)) return kAccessDenied;
    if ((old.st_mode & S_IWUSR) == 0) return kAccessDenied;
    mode = old.st_mode & 07777;
  }

  std::string temp = path + ".XXXXXX";
  // mkstemp writes the chosen name into its argument, so it needs a writable, terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return CodeOf(err = errno);
  temp.assign(name.data());

  int result = kOk;
  std::size_t done = 0;
  // A write may take only part: if 4096 of 10000 bytes went, the next round starts at 4096. Empty
  // input skips the loop and gives an empty file.
  while (done < bytes.size()) {
    dos::PassFileChangePoint();
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = CodeOf(err = errno);
      break;
    }
    if (n == 0) {
      err = ENOSPC;
      result = kDiskWriteError;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file for its owner only, so the wanted mode is set explicitly; fchmod
  // ignores the umask.
  if (result == kOk && ::fchmod(fd, mode) != 0) result = CodeOf(err = errno);
  if (result == kOk) dos::PassFileChangePoint();
  if (result == kOk && ::fsync(fd) != 0) {
    err = errno;
    result = kDiskWriteError;
  }
  // The descriptor is closed in every case, but an earlier error is kept over one from close.
  if (::close(fd) != 0 && result == kOk) {
    err = errno;
    result = kDiskWriteError;
  }
  if (result == kOk) result = CommitFile(temp, path, err);
  if (result != kOk) ::unlink(temp.c_str());
  return result;
}

}  // namespace

int WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, int* osError) {
  int err = 0;
  const int result = WriteWhole(path, bytes, err);
  if (osError) *osError = result == kOk ? 0 : err;
  return result;
}

int Commit(const std::string& tempPath, const std::string& path, int* osError) {
  int err = 0;
  const int result = CommitFile(tempPath, path, err);
  if (osError) *osError = result == kOk ? 0 : err;
  return result;
}

bool IsTempNameOf(std::string_view fileName, std::string_view targetName) {
  constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkstemp
  // For "A.DAT" the length must be 5 + 1 + 6 = 12; checking it first keeps the index of the dot in
  // range.
  if (fileName.size() != targetName.size() + 1 + kRandomPart ||
      fileName.substr(0, targetName.size()) != targetName || fileName[targetName.size()] != '.')
    return false;
  return std::all_of(fileName.end() - kRandomPart, fileName.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int RemoveStaleTemps(const std::string& path) {
  const std::string dir = DirOf(path);
  const auto slash = path.rfind('/');
  const std::string target = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  // Names are collected first and removed after the scan, so the directory doesn't change under
  // readdir.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    if (!IsTempNameOf(e->d_name, target)) continue;
    struct stat st {};
    // What the program made is a plain file of its own with one name.
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_nlink != 1)
      continue;
    stale.push_back(e->d_name);
  }
  int removed = 0;
  for (const std::string& name : stale)
    removed += ::unlinkat(::dirfd(d), name.c_str(), 0) == 0 ? 1 : 0;
  ::closedir(d);
  return removed;
}

bool ReadFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // Room for the whole file and one byte more, so that a file read whole
  // takes one read and the one that ends it; a file that grows meanwhile
  // is read on in blocks up to maxBytes.
  const auto known = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
  // A file of 100 bytes gets 4096, one of 10000 gets 10001, both capped by maxBytes.
  std::size_t room = std::min(maxBytes, std::max<std::size_t>(known + 1, 4096));
  out.resize(room);
  std::size_t done = 0;
  bool ok = true;
  // A longer file is cut, not refused: 257 bytes with maxBytes 256 give the first 256 and true.
  while (done < maxBytes) {
    if (done == room) {
      room = std::min(maxBytes, room * 2);
      out.resize(room);
    }
    const ssize_t n = ::read(fd, out.data() + done, room - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return ok;
}

}  // namespace atomic_file
