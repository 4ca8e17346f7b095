// The detail buttons of the trade capital dialog.
#pragma once

#include "taxinput/amount_group_button.h"

// 4 additions; item 1 the long-term debts.
class TCapitalAdditionsButton : public TAmountGroupButton {
 public:
  TCapitalAdditionsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, CapitalAdditionsLayout()) {}
};

// 7 reductions.
class TCapitalReductionsButton : public TAmountGroupButton {
 public:
  TCapitalReductionsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, CapitalReductionsLayout()) {}
};
