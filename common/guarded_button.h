// A push button that ignores the dialog's default-button broadcast while it
// is disabled, so Enter cannot press an OK whose command is switched off.
#pragma once

#include "platform/tv/button.h"

class TGuardedButton : public TButton {
 public:
  using TButton::TButton;

  void HandleEvent(TEvent& event) override;
};
