/*
 * Turns the share of Current in Total into a text of blocks and shades, and redraws only when that
 * text changes.
 */
#include "install/progress_bar.h"

#include <algorithm>
#include <string>

namespace {
constexpr char kShade = static_cast<char>(177);
constexpr char kBlock = static_cast<char>(219);
}  // namespace

TProgressBar::TProgressBar(const TRect& bounds)
    : TStaticText(bounds, std::string(static_cast<size_t>(std::max(0, bounds.b.x - bounds.a.x)), kShade)),
      width_(std::max(0, bounds.b.x - bounds.a.x)) {}

void TProgressBar::SetValue(int64_t v) {
  Current = v;
  // At width 44, 50 of 100 gives 50 * 44 / 100 = 22 blocks.
  const int64_t n = Total > 0 ? std::clamp<int64_t>(v * width_ / Total, 0, width_) : 0;
  std::string bar(static_cast<size_t>(n), kBlock);
  bar.append(static_cast<size_t>(width_ - n), kShade);
  if (bar != text) {
    text = std::move(bar);
    DrawView();
  }
}
