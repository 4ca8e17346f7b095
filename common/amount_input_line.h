// An input line for a whole amount: digits and a leading minus sign only,
// shown in the German layout (dots between thousands, trailing sign) while
// it does not have the focus. Its data record is a signed 32-bit integer.
#pragma once

#include <cstdint>

#include "platform/tv/input_line.h"

class TAmountInputLine : public TInputLine {
 public:
  // The filter admitting "-" and "0"-"9" is attached here; a dialog may
  // replace it.
  TAmountInputLine(const TRect& bounds, int aMaxLen, uint8_t aDecimals);

  size_t DataSize() override;
  void Draw() override;
  // An empty text, or a lone "-", gives 0.
  void GetData(void* rec) override;
  void HandleEvent(TEvent& event) override;
  // The whole decimal text is kept even when it is longer than maxLen
  // (below -999,999,999 with maxLen 10), so that confirming the dialog
  // writes back the same number; only typing is held to maxLen.
  void SetData(void* rec) override;

  // Units of 10^-decimals in the record; only the display uses it.
  uint8_t decimals;
};
