// "Drucker-Treiber" of the print dialog: picks one of the drivers bound to a
// printer. Its data record is that of its list box.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

inline constexpr uint16_t hcDriverChoiceDialog = 62003;

class TDriverChoiceDialog : public TDialog {
 public:
  TDriverChoiceDialog();
};
