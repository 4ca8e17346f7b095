// "Drucker-Zuordnung": nine rows, one per printer, each showing the key of
// the driver bound to it with a button that opens the driver list. Its data
// record is TPrinterAssignRec.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

inline constexpr uint16_t hcPrinterAssignDialog = 62002;

class TPrinterAssignDialog : public TDialog {
 public:
  TPrinterAssignDialog();
};
