// Shows what is being copied and how far the copy has got. Not modal: it
// stays on the desktop while the copy runs and pumps its events.
#pragma once

#include "platform/tv/dialog.h"

class TProgressBar;
class TStaticText;

class TCopyDialog : public TDialog {
 public:
  TCopyDialog();
  // The close icon and Esc mean "Abbrechen": the dialog that the copy
  // writes to is never closed under it.
  void HandleEvent(TEvent& event) override;

  TStaticText* SourceText = nullptr;
  TStaticText* TargetText = nullptr;
  TProgressBar* Bar = nullptr;
};
