/*
 * Reads and writes a file through a POSIX descriptor and reports failures as DOS error codes, with
 * a second class that keeps one window of the file in memory. Both classes keep their own position
 * in pos_ and pass it to pread and pwrite, so the descriptor's offset plays no part. The window is
 * bufStart_, bufLen_ and dirty_; it has to be flushed before it moves, before a truncate and
 * before a sync.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dos/file_change_points.h"
#include "platform/tv/stream.h"

namespace {

// The DOS error code the programs test for a failed file operation.
int DosErrorCode(int err, const std::string& path) {
  switch (err) {
    case ENOENT: {
      // DOS tells a missing file from a missing directory.
      size_t slash = path.find_last_of('/');
      // A name without a slash, or directly under the root, has no parent worth testing and gives
      // 2. For /a/b/c.txt the result is 3 when /a/b is missing and 2 when only c.txt is.
      if (slash != std::string::npos && slash > 0) {
        struct stat st;
        if (stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 3;
      }
      return 2;
    }
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      return 5;
  }
}

int OpenFlags(uint16_t mode) {
  switch (mode) {
    case stCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
    case stOpenRead:
      return O_RDONLY;
    case stOpenWrite:
      return O_WRONLY;
    case stOpen:
      return O_RDWR;
    default:
      return -1;
  }
}

}  // namespace

TDosStream::TDosStream(const std::string& hostPath, uint16_t mode) {
  int flags = OpenFlags(mode);
  if (flags < 0) {
    Error(stInitError, 1);
    return;
  }
  handle_ = open(hostPath.c_str(), flags | O_CLOEXEC, 0666);
  if (handle_ < 0) {
    SystemError(stInitError, errno, hostPath);
    return;
  }
  struct stat st;
  // Opening a directory read-only succeeds, so it is turned away afterwards; handle_ goes back to
  // -1 to keep the destructor from closing it twice.
  if (fstat(handle_, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(handle_);
    handle_ = -1;
    Error(stInitError, 5);
  }
}

TDosStream::~TDosStream() {
  if (handle_ >= 0) close(handle_);
}

void TDosStream::SystemError(int code, int err, const std::string& path) {
  OsError = err;
  Error(code, DosErrorCode(err, path));
}

// True with got below count means the end of the file was reached; false means a system error,
// already reported.
bool TDosStream::ReadAt(int32_t pos, uint8_t* buf, uint32_t count, uint32_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = pread(handle_, buf + got, count - got, pos + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      SystemError(stReadError, errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<uint32_t>(n);
  }
  return true;
}

bool TDosStream::WriteAt(int32_t pos, const uint8_t* buf, uint32_t count) {
  // The sum is taken in 64 bits: 2147483000 + 1000 would overflow int32_t. Nothing is written in
  // that case.
  if (int64_t{pos} + count > INT32_MAX) {
    SystemError(stWriteError, EFBIG);
    return false;
  }
  dos::PassFileChangePoint();
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = pwrite(handle_, buf + done, count - done, pos + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      SystemError(stWriteError, errno);
      return false;
    }
    done += static_cast<uint32_t>(n);
  }
  return true;
}

int32_t TDosStream::FileSize() {
  struct stat st;
  if (fstat(handle_, &st) != 0) {
    SystemError(stError, errno);
    return -1;
  }
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

void TDosStream::DoRead(uint8_t* buf, uint32_t count) {
  uint32_t got = 0;
  if (!ReadAt(pos_, buf, count, got)) return;
  pos_ += static_cast<int32_t>(got);
  // Code 0 marks the end of the file rather than a system failure. With 60 of 100 bytes left, pos_
  // still moves on by 60.
  if (got < count) Error(stReadError, 0);
}

void TDosStream::DoWrite(const uint8_t* buf, uint32_t count) {
  if (WriteAt(pos_, buf, count)) pos_ += static_cast<int32_t>(count);
}

void TDosStream::DoSeek(int32_t pos) { pos_ = pos; }

int32_t TDosStream::DoGetPos() { return pos_; }

int32_t TDosStream::DoGetSize() { return FileSize(); }

void TDosStream::DoTruncate() {
  dos::PassFileChangePoint();
  if (ftruncate(handle_, pos_) != 0) SystemError(stError, errno);
}

void TDosStream::DoSync() {
  dos::PassFileChangePoint();
  if (fsync(handle_) != 0) SystemError(stError, errno);
}

TBufStream::TBufStream(const std::string& hostPath, uint16_t mode, uint16_t bufSize)
    : TDosStream(hostPath, mode), buffer_(bufSize == 0 ? 1 : bufSize) {}

TBufStream::~TBufStream() {
  // This runs before the base destructor closes handle_, so the last bytes can still be written.
  if (Status == stOk) FlushBuffer();
}

bool TBufStream::FlushBuffer() {
  if (!dirty_) return true;
  // Cleared before the write, so a failed block is not tried again. The window itself stays
  // readable.
  dirty_ = false;
  return WriteAt(bufStart_, buffer_.data(), bufLen_);
}

void TBufStream::DoRead(uint8_t* buf, uint32_t count) {
  while (count > 0) {
    if (pos_ >= bufStart_ && pos_ < bufStart_ + static_cast<int32_t>(bufLen_)) {
      uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(bufStart_ + bufLen_ - pos_));
      std::memcpy(buf, buffer_.data() + (pos_ - bufStart_), n);
      pos_ += static_cast<int32_t>(n);
      buf += n;
      count -= n;
      continue;
    }
    // Pending bytes must reach the file first: the window is about to move, and a direct read must
    // see them.
    if (!FlushBuffer()) return;
    bufStart_ = pos_;
    bufLen_ = 0;
    uint32_t got = 0;
    if (count >= buffer_.size()) {
      // A large read goes straight into the caller's memory.
      if (!ReadAt(pos_, buf, count, got)) return;
      pos_ += static_cast<int32_t>(got);
      if (got < count) Error(stReadError, 0);
      return;
    }
    if (!ReadAt(pos_, buffer_.data(), static_cast<uint32_t>(buffer_.size()), got)) return;
    bufLen_ = got;
    // A partly filled window is no error; only a refill that brings nothing is the end of the
    // file.
    if (got == 0) {
      Error(stReadError, 0);
      return;
    }
  }
}

void TBufStream::DoWrite(const uint8_t* buf, uint32_t count) {
  // Checked here so that the caller learns of it now and not at a later flush.
  if (int64_t{pos_} + count > INT32_MAX) {
    SystemError(stWriteError, EFBIG);
    return;
  }
  const int32_t capacity = static_cast<int32_t>(buffer_.size());
  if (count >= buffer_.size()) {
    // Cut into buffer-sized pieces, a large block (an index) would reach
    // the file in many writes for no gain.
    if (!FlushBuffer()) return;
    bufStart_ = pos_;
    bufLen_ = 0;
    if (WriteAt(pos_, buf, count)) pos_ += static_cast<int32_t>(count);
    return;
  }
  while (count > 0) {
    if (bufLen_ == 0 && !dirty_) bufStart_ = pos_;
    // Writing may overwrite the window or extend it, but not leave a gap. With bufStart_ 100 and
    // bufLen_ 20, position 120 joins on, while 121 starts a new window.
    bool inWindow = pos_ >= bufStart_ && pos_ <= bufStart_ + static_cast<int32_t>(bufLen_) &&
                    pos_ < bufStart_ + capacity;
    if (!inWindow) {
      if (!FlushBuffer()) return;
      bufStart_ = pos_;
      bufLen_ = 0;
      continue;
    }
    uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(bufStart_ + capacity - pos_));
    std::memcpy(buffer_.data() + (pos_ - bufStart_), buf, n);
    pos_ += static_cast<int32_t>(n);
    bufLen_ = std::max<uint32_t>(bufLen_, static_cast<uint32_t>(pos_ - bufStart_));
    dirty_ = true;
    buf += n;
    count -= n;
  }
}

int32_t TBufStream::DoGetSize() {
  int32_t size = FileSize();
  if (size < 0) return size;
  if (bufLen_ == 0) return size;
  // Counts bytes not yet flushed: a file of 1000 with 30 bytes buffered from 990 has size 1020.
  return std::max(size, bufStart_ + static_cast<int32_t>(bufLen_));
}

void TBufStream::DoTruncate() {
  if (!FlushBuffer()) return;
  // The window is dropped because it may hold bytes beyond the cut.
  bufStart_ = pos_;
  bufLen_ = 0;
  TDosStream::DoTruncate();
}

void TBufStream::DoFlush() { FlushBuffer(); }

void TBufStream::DoSync() {
  if (FlushBuffer()) TDosStream::DoSync();
}
