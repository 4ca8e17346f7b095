// A push button that ignores the dialog's default-button broadcast while it
// is disabled, so Enter cannot press an OK whose command is switched off.
#pragma once

#include "platform/tv/button.h"

class TGuardedButton : public TButton {
 public:
  using TButton::TButton;

  void HandleEvent(TEvent& event) override;
};

// Lets the dialogs that hold guarded buttons be stored: a guarded button
// has no stream type of its own and is written as the plain button it is
// (type 12), which reads back as a TButton. That loses nothing, since the
// platform's button keeps a disabled default button inert as well. Repeated
// calls do nothing.
void RegisterGuardedButton();
