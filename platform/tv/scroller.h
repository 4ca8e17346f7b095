// A view onto a larger area: delta is the top left corner shown, limit the
// size of the whole area. Scrolls through its scroll bars.
#pragma once

#include "platform/tv/view.h"

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller();
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  // Stream form: the view's, the horizontal and vertical scroll bar as
  // links to siblings, then delta and limit as 16-bit pairs.
  explicit TScroller(TStream& s);
  void Store(TStream& s) const;

  void ChangeBounds(const TRect& bounds) override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
  void SetState(uint16_t aState, bool enable) override;

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar = nullptr;  // links to siblings, not owned
  TScrollBar* vScrollBar = nullptr;

 protected:
  void CheckDraw();
  int drawLock = 0;
  bool drawFlag = false;

 private:
  void ShowSBar(TScrollBar* bar);
};
