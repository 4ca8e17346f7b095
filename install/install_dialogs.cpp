/*
 * Builds the installer's message boxes from a shared routine and returns the command that closed
 * them. A box function computes its size, lists its buttons and hands both to RunBox, which
 * assembles the dialog and runs it modally through the application object, so that object must
 * exist first. The error and warning boxes beep before they open. The welcome loop relies on the
 * cancellation question to decide whether a refusal is meant.
 */
#include "install/install_dialogs.h"

#include <initializer_list>
#include <memory>

#include "common/cp_literal.h"
#include "common/hardware_helpers.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace {

struct ButtonSpec {
  TRect bounds;
  // Only the pointer is kept, so the string behind it must live until RunBox has built the button.
  const char* title;
  uint16_t command;
  bool isDefault;
};

// A centred dialog of the given size with one text and its buttons; the
// focus starts on the first button.
uint16_t RunBox(int width, int height, const std::string& title, const TRect& textBounds,
                const std::string& text, std::initializer_list<ButtonSpec> buttons) {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, height), title);
  dialog->options |= ofCentered;
  dialog->Insert(std::make_unique<TStaticText>(textBounds, text));
  TView* first = nullptr;
  for (const ButtonSpec& b : buttons) {
    TView* button = dialog->Insert(std::make_unique<TButton>(
        b.bounds, b.title, b.command, b.isDefault ? bfDefault : bfNormal));
    if (!first) first = button;
  }
  if (first) first->Select();
  return TProgram::application->ExecuteDialog(std::move(dialog), nullptr);
}

// Rounds down; the callers' + 8 makes up for it by leaving the text two rows more than this
// result. 119 characters at 40 per line give 2, so the box is 10 high and the text has rows 2 to
// 5.
int Lines(const std::string& text, int perLine) { return static_cast<int>(text.size()) / perLine; }

}  // namespace

uint16_t ErrorBox(const std::string& text) {
  Beep();
  const int h = Lines(text, 40) + 8;
  return RunBox(50, h, "Fehler", TRect(3, 2, 47, h - 4), text,
                {{TRect(3, h - 3, 18, h - 1), "~W~iederholen", cmOK, true},
                 {TRect(19, h - 3, 32, h - 1), "~A~bbrechen", cmCancel, false}});
}

uint16_t SkipErrorBox(const std::string& text) {
  Beep();
  const int h = Lines(text, 42) + 8;
  static const std::string skip = "Ü~b~erspringen"_cp;
  return RunBox(52, h, "Fehler", TRect(3, 2, 49, h - 4), text,
                {{TRect(3, h - 3, 18, h - 1), "~W~iederholen", cmOK, true},
                 {TRect(19, h - 3, 35, h - 1), skip.c_str(), cmNo, false},
                 {TRect(36, h - 3, 49, h - 1), "~A~bbrechen", cmCancel, false}});
}

// The height is fixed, so the text has just three rows. cmOK means install all here, while cmYes
// covers this one file; Enter takes the default and leaves the file out.
uint16_t OlderFileBox(const std::string& text) {
  Beep();
  return RunBox(80, 9, "Warnung", TRect(3, 2, 77, 5), text,
                {{TRect(2, 6, 24, 8), "~N~icht installieren", cmNo, true},
                 {TRect(25, 6, 41, 8), "~I~nstallieren", cmYes, false},
                 {TRect(42, 6, 55, 8), "~A~bbrechen", cmCancel, false},
                 {TRect(56, 6, 77, 8), "A~l~le installieren", cmOK, false}});
}

bool ConfirmCancel() {
  // "Nein" carries cmCancel, the command Esc also yields, so only an explicit "Ja" compares equal
  // to cmOK.
  return RunBox(36, 9, "", TRect(3, 2, 33, 5), "\3Wollen Sie die Installation wirklich abbrechen?",
                {{TRect(3, 6, 13, 8), "~N~ein", cmCancel, true},
                 {TRect(14, 6, 24, 8), "~J~a", cmOK, false}}) == cmOK;
}

bool ShowWelcome(const std::string& productName) {
  const std::string text = "\3Willkommen\r\3zum Installationsprogramm für "_cp + productName +
                           ".\r\r\3Das Programm wird " + productName +
                           " auf Ihrer Festplatte installieren.";
  // Any answer but "Weiter" leads to the question; if the user declines to cancel, the welcome is
  // shown again.
  for (;;) {
    const uint16_t answer =
        RunBox(46, 13, "", TRect(3, 2, 43, 9), text,
               {{TRect(3, 10, 13, 12), "~W~eiter", cmOK, true},
                {TRect(14, 10, 27, 12), "~A~bbrechen", cmCancel, false}});
    if (answer == cmOK) return true;
    if (ConfirmCancel()) return false;
  }
}
