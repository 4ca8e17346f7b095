/*
 * Implements a stream over a growing byte vector. The vector's size is only the capacity; size_
 * marks the end of the valid data, and pos_, which a seek may put beyond it, is where the next
 * read or write starts.
 */
#include <climits>
#include <cstring>

#include "platform/tv/stream.h"

TMemoryStream::TMemoryStream(int32_t limit, uint16_t blockSize)
    : blockSize_(blockSize == 0 ? 1 : blockSize) {
  if (limit > 0) data_.resize(static_cast<size_t>(limit));
}

TMemoryStream::TMemoryStream(std::string_view bytes)
    : data_(bytes.begin(), bytes.end()), blockSize_(8192), size_(static_cast<int32_t>(bytes.size())) {}

void TMemoryStream::DoRead(uint8_t* buf, uint32_t count) {
  int64_t avail = int64_t{size_} - pos_;
  // A short read still copies what is left and moves to the end before it reports the error.
  if (avail < count) {
    if (avail > 0) {
      std::memcpy(buf, data_.data() + pos_, static_cast<size_t>(avail));
      pos_ = size_;
    }
    Error(stReadError, 0);
    return;
  }
  std::memcpy(buf, data_.data() + pos_, count);
  pos_ += static_cast<int32_t>(count);
}

void TMemoryStream::DoWrite(const uint8_t* buf, uint32_t count) {
  int64_t end = int64_t{pos_} + count;
  if (end > INT32_MAX) {
    Error(stWriteError, 0);
    return;
  }
  if (end > static_cast<int64_t>(data_.size())) {
    // Rounds up to whole blocks: with 8192-byte blocks, an end of 8193 gives 16384.
    int64_t blocks = (end + blockSize_ - 1) / blockSize_;
    data_.resize(static_cast<size_t>(std::min<int64_t>(blocks * blockSize_, INT32_MAX)));
  }
  // Bytes skipped by a seek past the end read as zeros, not as leftovers
  // of a truncated part.
  if (pos_ > size_) std::memset(data_.data() + size_, 0, static_cast<size_t>(pos_ - size_));
  std::memcpy(data_.data() + pos_, buf, count);
  pos_ = static_cast<int32_t>(end);
  if (pos_ > size_) size_ = pos_;
}

void TMemoryStream::DoSeek(int32_t pos) { pos_ = pos; }
