// A modal window of controls: gray by default, Esc cancels, Enter presses
// the default button, and the four answer commands end it.
#pragma once

#include <string>

#include "platform/tv/window.h"

inline constexpr int16_t dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2;

// Palettes of the three dialog kinds: 32 entries into the application's.
const TPalette& DialogPalette(int16_t kind);

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string aTitle);
  // Stream form: the window's. Dialogs stored without ofVersion20 knew no
  // palette but the gray one.
  explicit TDialog(TStream& s);

  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // A dialog can always be left with Esc, whatever its controls think.
  bool Valid(uint16_t command) override;
};
