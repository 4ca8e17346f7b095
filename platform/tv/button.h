// A push button: a title on a bar with a shadow, pressed by mouse, by its
// hot key, by Space while focused, or by Enter while it is the default.
#pragma once

#include <string>

#include "platform/tv/view.h"

// Button kinds.
inline constexpr uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
                         bfGrabFocus = 0x08;

// Broadcasts by which a focused button takes the default role from the
// dialog's default button and gives it back.
inline constexpr uint16_t cmGrabDefault = 61, cmReleaseDefault = 62;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string aTitle, uint16_t aCommand, uint8_t aFlags);
  // Stream form: the view's, the title as a counted string, the command
  // (16-bit), the flags and the default role (bytes). Whether the button
  // is disabled follows the command set of the program that reads it.
  explicit TButton(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  void DrawState(bool down);
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void MakeDefault(bool enable);
  virtual void Press();
  void SetState(uint16_t aState, bool enable) override;

  std::string title;
  uint16_t command;
  uint8_t flags;
  bool amDefault;
};
