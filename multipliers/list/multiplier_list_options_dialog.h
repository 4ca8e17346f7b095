// The options dialog of the multiplier list: where the list goes and how it
// is ordered. Its data record is the 4-byte options block.
#pragma once

#include "platform/tv/dialog.h"

class TMultiplierListOptionsDialog : public TDialog {
 public:
  TMultiplierListOptionsDialog();
};
