#include "printing/printer_choice_buttons.h"

#include "common/value_text.h"

TPrinterChoiceButton::TPrinterChoiceButton(const TRect& bounds, TValueText* aLink)
    : TDetailButton(bounds, aLink) {}

bool TPrinterChoiceButton::Valid(uint16_t command) { return TDetailButton::Valid(command); }

void TPrinterChoiceButton::OpenDetail() {}

TFontChoiceButton::TFontChoiceButton(const TRect& bounds, TValueText* aLink,
                                     TValueText* aDriverLink)
    : TDetailButton(bounds, aLink), driverLink(aDriverLink) {}

void TFontChoiceButton::HandleEvent(TEvent& event) { TDetailButton::HandleEvent(event); }

void TFontChoiceButton::OpenDetail() {}
