// The two choosers beside the driver and font fields of the print dialog:
// one offers the drivers bound to a printer, the other the fonts of the
// chosen driver.
#pragma once

#include <cstdint>

#include "common/detail_button.h"

// Sent by the printer chooser to its owner when it put another driver name
// into its field; the font chooser answers it by emptying the font.
inline constexpr uint16_t cmDriverChanged = 2222;

class TValueText;

class TPrinterChoiceButton : public TDetailButton {
 public:
  // aLink is the driver field.
  TPrinterChoiceButton(const TRect& bounds, TValueText* aLink);

  // The dialog is only left with a driver that is in the driver file;
  // cmCancel (and the insertion check cmValid) always pass.
  bool Valid(uint16_t command) override;
  void OpenDetail() override;
};

class TFontChoiceButton : public TDetailButton {
 public:
  // aLink is the font field, aDriverLink the driver field.
  TFontChoiceButton(const TRect& bounds, TValueText* aLink, TValueText* aDriverLink);

  void HandleEvent(TEvent& event) override;
  void OpenDetail() override;

  TValueText* driverLink;  // not owned: a sibling in the same dialog
};
