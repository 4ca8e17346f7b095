// A one-row bar of shade characters that fills with blocks as the copy
// goes on.
#pragma once

#include <cstdint>

#include "platform/tv/static_text.h"

class TProgressBar : public TStaticText {
 public:
  explicit TProgressBar(const TRect& bounds);
  // The bar shows Current of Total, clamped to its width; with no Total it
  // stays empty.
  void SetValue(int64_t v);

  int64_t Current = 0;
  int64_t Total = 0;

 private:
  int width_;
};
