// The print dialog "DRUCKEN": pages, copies, left margin, port, paper feed,
// driver and font for the next printed report. Its data record is the
// program's print settings.
#pragma once

#include <memory>

#include "platform/tv/dialog.h"

class TRadioButtons;

class TPrintDialog : public TDialog {
 public:
  static constexpr uint16_t kStreamType = 3000;

  TPrintDialog();
  explicit TPrintDialog(TStream& s);
  void Store(TStream& s) const;

  // The port choices, which only ports that exist may take.
  TRadioButtons* PortButtons = nullptr;
};

std::unique_ptr<TPrintDialog> MakePrintDialog();
// Enables exactly the ports the BIOS reports, less the serial mouse's port.
void UpdatePortMask(TPrintDialog& dialog);

// False at once without a driver file; otherwise the dialog on the print
// settings, true for "~O~k" (the settings then hold the new choices).
bool ExecPrintDialog();

// Registers 3000; repeated calls do nothing.
void RegisterPrintDialog();
