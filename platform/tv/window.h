// A movable, resizable, numbered window with a frame, on the desktop.
#pragma once

#include <string>

#include "platform/tv/group.h"

class TFrame;
class TScrollBar;

// Smallest size a window can be made; the program may change it.
inline TPoint MinWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow();
  TWindow(const TRect& bounds, std::string aTitle, int16_t aNumber);
  // Stream form: the group's, then flags (byte), zoom rect (four 16-bit
  // coordinates), number and palette (16-bit), the frame as a subview link
  // and the title as a counted string.
  explicit TWindow(TStream& s);
  void Store(TStream& s) const;

  virtual void Close();
  virtual std::string GetTitle(int maxSize);
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // A scroll bar along the right (sbVertical) or bottom edge, inserted.
  TScrollBar* StandardScrollBar(uint16_t aOptions);
  virtual void Zoom();

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int16_t number = wnNoNumber;
  int16_t palette = wpBlueWindow;
  TFrame* frame = nullptr;  // owned as a subview
  std::string title;
};
