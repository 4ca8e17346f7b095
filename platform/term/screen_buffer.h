// The screen as the framework sees it: cells of a code page 437 character
// and a DOS attribute byte (background high nibble, foreground low nibble).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace term {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer() = default;
  ScreenBuffer(int width, int height) { Resize(width, height); }

  void Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Cell& At(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }

  // Row y as code page 437 text, for tests and diagnostics.
  std::string RowText(int y) const {
    std::string s;
    for (int x = 0; x < width_; ++x) s.push_back(static_cast<char>(At(x, y).ch));
    return s;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace term
