// Base of the program's fixed-layout records: exactly N bytes as they stand
// in the data files, read and written through typed little-endian accessors.
// The bytes are the record; nothing is ever copied in or out of a C++ struct,
// so a record read from a file goes back to disk byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

template <std::size_t N>
class TFixedRecord {
 public:
  static constexpr std::size_t kSize = N;

  std::array<std::uint8_t, N>& Bytes() { return bytes_; }
  const std::array<std::uint8_t, N>& Bytes() const { return bytes_; }

  // Takes the first min(N, data.size()) bytes; the rest stays as it is, which
  // is how a short file fills a record from the start.
  std::size_t Assign(std::span<const std::uint8_t> data) {
    const std::size_t n = data.size() < N ? data.size() : N;
    for (std::size_t i = 0; i < n; ++i) bytes_[i] = data[i];
    return n;
  }

  void Clear() { bytes_.fill(0); }

  friend bool operator==(const TFixedRecord& a, const TFixedRecord& b) {
    return a.bytes_ == b.bytes_;
  }

 protected:
  std::uint16_t U16At(std::size_t off) const {
    return static_cast<std::uint16_t>(bytes_[off] | (bytes_[off + 1] << 8));
  }
  void SetU16At(std::size_t off, std::uint16_t v) {
    bytes_[off] = static_cast<std::uint8_t>(v);
    bytes_[off + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::uint32_t U32At(std::size_t off) const {
    return static_cast<std::uint32_t>(bytes_[off]) |
           (static_cast<std::uint32_t>(bytes_[off + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[off + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes_[off + 3]) << 24);
  }
  void SetU32At(std::size_t off, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes_[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::int32_t I32At(std::size_t off) const { return static_cast<std::int32_t>(U32At(off)); }
  void SetI32At(std::size_t off, std::int32_t v) { SetU32At(off, static_cast<std::uint32_t>(v)); }

  // Item `item` (counted from 1) of a run of `count` 32-bit numbers at
  // `base`. Items outside 1..count read 0 and are not written, so a wrong
  // item number never touches a neighbouring field.
  std::int32_t I32ItemAt(std::size_t base, int count, int item) const {
    return item >= 1 && item <= count ? I32At(base + 4 * static_cast<std::size_t>(item - 1)) : 0;
  }
  void SetI32ItemAt(std::size_t base, int count, int item, std::int32_t v) {
    // Also never past the record's end. (It also keeps the compiler from
    // folding the records' copies of this into one and then warning that
    // the smaller record is written as the larger.)
    const std::size_t off = base + 4 * static_cast<std::size_t>(item - 1);
    if (item >= 1 && item <= count && off + 4 <= N) SetI32At(off, v);
  }

  // A short string of at most `max` characters: a length byte, then `max`
  // bytes. A length byte larger than the field (a damaged file) never reads
  // into the next field.
  std::string StrAt(std::size_t off, std::size_t max) const {
    std::size_t len = bytes_[off];
    if (len > max) len = max;
    return std::string(reinterpret_cast<const char*>(&bytes_[off + 1]), len);
  }
  // Longer texts are cut to the field; the bytes behind the text become 0,
  // as the dialogs leave them.
  void SetStrAt(std::size_t off, std::size_t max, std::string_view s) {
    const std::size_t len = s.size() < max ? s.size() : max;
    bytes_[off] = static_cast<std::uint8_t>(len);
    for (std::size_t i = 0; i < max; ++i)
      bytes_[off + 1 + i] = i < len ? static_cast<std::uint8_t>(s[i]) : 0;
  }

 private:
  std::array<std::uint8_t, N> bytes_{};
};
