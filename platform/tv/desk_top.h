// The area between menu bar and status line that holds the windows.
#pragma once

#include "platform/tv/group.h"

class TBackground;

class TDeskTop : public TGroup {
 public:
  TDeskTop();
  explicit TDeskTop(const TRect& bounds);
  // Stream form: the group's, the background as a subview link, then the
  // tiling order byte.
  explicit TDeskTop(TStream& s);
  void Store(TStream& s) const;

  void HandleEvent(TEvent& event) override;
  // A smaller desktop also brings back every window that would stick out of
  // it, as far as it fits: a dialog left beyond the edge of a narrowed
  // terminal hid its buttons while it still held the keyboard.
  void ChangeBounds(const TRect& bounds) override;
  // Arrange the visible windows with ofTileable inside r: overlapping with
  // the title bars showing, or side by side. Too many windows for the
  // space leave them as they are and call TileError.
  void Cascade(const TRect& r);
  void Tile(const TRect& r);
  virtual void TileError() {}

  TBackground* background = nullptr;  // owned as a subview
  // Kept for the stream form, which other programs of the framework fill in.
  bool tileColumnsFirst = false;
};
