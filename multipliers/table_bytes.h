// The bytes of a table file, read piece by piece from any position, so that
// a table far larger than its useful content is never held whole: the
// encoding is found from its start, and the header is searched once for each
// separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TTableBytes {
 public:
  virtual ~TTableBytes() = default;
  // Up to size bytes from pos into buf: how many were read, 0 at the end,
  // -1 when the file cannot be read there.
  virtual long ReadAt(std::uint64_t pos, char* buf, std::size_t size) = 0;
};

class TTableBytesInMemory : public TTableBytes {
 public:
  explicit TTableBytesInMemory(std::string_view bytes) : bytes_(bytes) {}
  long ReadAt(std::uint64_t pos, char* buf, std::size_t size) override;

 private:
  std::string_view bytes_;
};

class TTableFile : public TTableBytes {
 public:
  TTableFile() = default;
  ~TTableFile() override;
  TTableFile(const TTableFile&) = delete;
  TTableFile& operator=(const TTableFile&) = delete;
  // False when the path is no regular file that can be opened for reading.
  bool Open(const std::string& path);
  long ReadAt(std::uint64_t pos, char* buf, std::size_t size) override;

 private:
  int fd_ = -1;
};
