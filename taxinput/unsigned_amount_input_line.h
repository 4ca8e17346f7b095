// An amount field for items that are never negative (percentages, profit
// shares, dividends, loss shares entered as positive amounts): digits only.
// The plain amount field turns "-" into a sign toggle before its filter sees
// the key, so the key is refused here instead.
#pragma once

#include "common/amount_input_line.h"

class TUnsignedAmountInputLine : public TAmountInputLine {
 public:
  TUnsignedAmountInputLine(const TRect& bounds, int aMaxLen, uint8_t aDecimals);

  void HandleEvent(TEvent& event) override;
};
