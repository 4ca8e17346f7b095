// The area between menu bar and status line that holds the windows.
#pragma once

#include "platform/tv/group.h"

class TBackground;

class TDeskTop : public TGroup {
 public:
  TDeskTop();
  explicit TDeskTop(const TRect& bounds);

  void HandleEvent(TEvent& event) override;

  TBackground* background = nullptr;  // owned as a subview
};
