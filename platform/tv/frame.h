// The frame of a window: border, title, number, close and zoom icons and the
// resize corner; mouse clicks on it move, resize, zoom and close the window.
#pragma once

#include "platform/tv/view.h"

class TFrame : public TView {
 public:
  TFrame();
  explicit TFrame(const TRect& bounds);
  // Stream form: the view's; the frame draws everything else from its window.
  explicit TFrame(TStream& s) : TView(s) {}

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

 private:
  void DragWindow(TEvent& event, uint8_t mode);
  // Tracks the mouse over an icon; true when released on it.
  bool TrackIcon(TEvent& event, int from, int to);
};
