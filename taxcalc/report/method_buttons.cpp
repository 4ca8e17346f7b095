/*
 * Each override lets TRadioButtons act first and then broadcasts the resulting method to the
 * owner; method 0 sends cmIterationOn, every other value cmIterationOff.
 */
#include "taxcalc/report/method_buttons.h"

#include "platform/tv/group.h"
#include "platform/tv/view_consts.h"

void TMethodButtons::SetData(void* rec) {
  TRadioButtons::SetData(rec);
  // Reads value only after the base class has taken it from rec.
  TellOwner(value);
}

void TMethodButtons::Press(int item) {
  TRadioButtons::Press(item);
  TellOwner(static_cast<std::uint32_t>(item));
}

void TMethodButtons::MovedTo(int item) {
  TRadioButtons::MovedTo(item);
  TellOwner(static_cast<std::uint32_t>(item));
}

void TMethodButtons::TellOwner(std::uint32_t method) {
  Message(owner, evBroadcast, method == 0 ? cmIterationOn : cmIterationOff, nullptr);
}
