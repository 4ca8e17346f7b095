// The trade capital dialog: the unit value of the business assets, and the
// sums of the additions and reductions with the buttons that open their
// detail dialogs. Its data record is the capital record (80 bytes).
#pragma once

#include "platform/tv/dialog.h"

class TCapitalDialog : public TDialog {
 public:
  TCapitalDialog();
};
