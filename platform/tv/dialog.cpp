/*
 * Gives dialogs their palettes, their Esc and Enter keys and their modal ending. The keys do not
 * end the dialog directly: they post a cmCancel command or a cmDefault broadcast through PutEvent,
 * and an answer command that reaches HandleEvent ends the dialog if it is modal.
 */
#include "platform/tv/dialog.h"

namespace {

// Entry i holds first + i, so 0x20 yields 0x20 to 0x3F and the next palette can start at 0x40.
TPalette DialogRange(uint8_t first) {
  std::string p;
  for (int i = 0; i < 32; ++i) p.push_back(static_cast<char>(first + i));
  return TPalette(std::move(p));
}

}  // namespace

const TPalette& DialogPalette(int16_t kind) {
  static const TPalette gray = DialogRange(0x20);
  static const TPalette blue = DialogRange(0x40);
  static const TPalette cyan = DialogRange(0x60);
  switch (kind) {
    case dpBlueDialog:
      return blue;
    case dpCyanDialog:
      return cyan;
    default:
      return gray;
  }
}

TDialog::TDialog(const TRect& bounds, std::string aTitle)
    : TWindow(bounds, std::move(aTitle), wnNoNumber) {
  // A growMode of 0 is what makes TDeskTop::ChangeBounds keep the dialog's size.
  growMode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
  options |= ofVersion20;
}

TDialog::TDialog(TStream& s) : TWindow(s) {
  if ((options & ofVersion) == ofVersion10) {
    palette = dpGrayDialog;
    options |= ofVersion20;
  }
}

const TPalette& TDialog::GetPalette() const {
  return DialogPalette(palette);
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        PutEvent(TEvent::Command(cmCancel));
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        PutEvent(TEvent::Command(cmDefault, nullptr, evBroadcast));
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // When the dialog is not modal, the command is left uncleared here.
          if (state & sfModal) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}
