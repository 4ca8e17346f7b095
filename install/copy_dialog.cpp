/*
 * Builds the dialog once, hidden, and keeps pointers to the two path lines and the bar so that
 * they can be updated in place. Requests to close it are turned into the command of its button, so
 * that closing and cancelling take the same path.
 */
#include "install/copy_dialog.h"

#include <memory>

#include "install/install_commands.h"
#include "install/progress_bar.h"
#include "platform/tv/button.h"
#include "platform/tv/static_text.h"

TCopyDialog::TCopyDialog() : TDialog(TRect(0, 0, 50, 15), "Kopieren") {
  options |= ofCentered;
  Insert(std::make_unique<TStaticText>(TRect(3, 2, 47, 3), "Kopiert wird:"));
  SourceText = Insert(std::make_unique<TStaticText>(TRect(3, 3, 47, 4), ""));
  Insert(std::make_unique<TStaticText>(TRect(3, 5, 47, 6), "nach:"));
  TargetText = Insert(std::make_unique<TStaticText>(TRect(3, 6, 47, 7), ""));
  Insert(std::make_unique<TStaticText>(TRect(3, 8, 47, 9), "Kopierfortschritt:"));
  Bar = Insert(std::make_unique<TProgressBar>(TRect(3, 9, 47, 10)));
  auto button =
      std::make_unique<TButton>(TRect(14, 12, 27, 14), "~A~bbrechen", cmCancelCopy, bfDefault);
  button->options |= ofCenterX;
  // Insert hands back the inserted view, which is selected at once so that the keyboard acts on
  // the button.
  Insert(std::move(button))->Select();
  Hide();
}

void TCopyDialog::HandleEvent(TEvent& event) {
  const bool closeRequest =
      (event.what == evCommand && (event.message.command == cmClose ||
                                   event.message.command == cmCancel)) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEsc);
  if (closeRequest) {
    // The event is cleared and not passed on, because TDialog would act on it and close the
    // dialog. The cancel command is queued and arrives as an event of its own.
    ClearEvent(event);
    PutEvent(TEvent::Command(cmCancelCopy));
    return;
  }
  TDialog::HandleEvent(event);
}
