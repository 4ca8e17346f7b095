// A palette maps a view's colour indexes (1-based) to entries of its owner's
// palette; the application's palette holds the attributes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TPalette {
 public:
  TPalette() = default;
  TPalette(const char* data, size_t length) : data_(data, length) {}
  explicit TPalette(std::string data) : data_(std::move(data)) {}

  size_t Size() const { return data_.size(); }
  // Entry i, counted from 1 as the colour indexes are.
  uint8_t operator[](size_t i) const { return static_cast<uint8_t>(data_[i - 1]); }
  void Set(size_t i, uint8_t value) { data_[i - 1] = static_cast<char>(value); }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

// Builds a palette from a string literal of hex escapes, e.g. TPaletteOf("\x01\x02").
template <size_t N>
TPalette TPaletteOf(const char (&literal)[N]) {
  return TPalette(literal, N - 1);
}
