/*
 * Admits digits through a filter and consumes the minus key before the base handler runs.
 */
#include "taxinput/unsigned_amount_input_line.h"

TUnsignedAmountInputLine::TUnsignedAmountInputLine(const TRect& bounds, int aMaxLen,
                                                   uint8_t aDecimals)
    : TAmountInputLine(bounds, aMaxLen, aDecimals) {
  SetValidator(std::make_unique<TFilterValidator>("0123456789"));
}

void TUnsignedAmountInputLine::HandleEvent(TEvent& event) {
  if ((state & sfSelected) && event.what == evKeyDown && event.keyDown.charCode == '-') {
    // Clearing marks the key as handled, so no later view acts on it.
    ClearEvent(event);
    return;
  }
  TAmountInputLine::HandleEvent(event);
}
