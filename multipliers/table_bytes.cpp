/*
 * Positioned reads over a memory view or a regular file; neither keeps a cursor, so the same bytes
 * can be read again from any position.
 */
#include "multipliers/table_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

long TTableBytesInMemory::ReadAt(std::uint64_t pos, char* buf, std::size_t size) {
  if (pos >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::size_t>(size, bytes_.size() - pos);
  std::memcpy(buf, bytes_.data() + pos, n);
  return static_cast<long>(n);
}

TTableFile::~TTableFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TTableFile::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) return true;
  ::close(fd_);
  fd_ = -1;
  return false;
}

long TTableFile::ReadAt(std::uint64_t pos, char* buf, std::size_t size) {
  for (;;) {
    const ssize_t n = ::pread(fd_, buf, size, static_cast<off_t>(pos));
    if (n >= 0) return static_cast<long>(n);
    // A signal that came before any byte was read is no read error, so the same read is tried
    // again.
    if (errno != EINTR) return -1;
  }
}
