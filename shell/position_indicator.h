// Shows a position such as " 3 of 12 " on a double line. No part of the
// program makes one; the type is registered so that a stream holding one
// can be read.
#pragma once

#include <cstdint>

#include "platform/tv/stream.h"
#include "platform/tv/view.h"

inline constexpr uint16_t kPositionIndicatorTypeId = 992;

class TPositionIndicator : public TView {
 public:
  explicit TPositionIndicator(const TRect& bounds);
  // The view's stream form, then Current and Total (32-bit each).
  explicit TPositionIndicator(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;
  void SetValue(int32_t current, int32_t total);

  int32_t Current = 0;
  int32_t Total = 0;
};

// Registers type 992; repeated calls do nothing.
void RegisterPositionIndicator();
