// A drop-down menu in a single-line frame, opened from a bar or a box.
#pragma once

#include "platform/tv/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  TMenuBox();
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  // Stream form: the menu view's.
  explicit TMenuBox(TStream& s) : TMenuView(s) {}

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
  // The bounds a box for aMenu needs with its top left corner at (x, y).
  static TRect BoundsFor(const TMenu* aMenu, int x, int y);
};
