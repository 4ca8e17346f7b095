// The desktop's background: one pattern character over the whole area.
#pragma once

#include "platform/tv/view.h"

class TBackground : public TView {
 public:
  TBackground() { growMode = gfGrowHiX | gfGrowHiY; }
  TBackground(const TRect& bounds, char aPattern);
  // Stream form: the view's, then the pattern character.
  explicit TBackground(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;

  char pattern = '\xB0';
};
