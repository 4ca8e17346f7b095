// The trade earnings dialog: profit and loss carry-forward, and the sums of
// the three groups with the buttons that open their detail dialogs. Its data
// record is the earnings record (218 bytes).
#pragma once

#include "platform/tv/dialog.h"

class TEarningsDialog : public TDialog {
 public:
  TEarningsDialog();
};
