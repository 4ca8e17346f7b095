// The detail buttons of the trade earnings dialog, one per group of the
// earnings record.
#pragma once

#include "taxinput/amount_group_button.h"

// 15 adjustments from the profit as booked to the profit for trade tax.
class TProfitAdjustmentsButton : public TAmountGroupButton {
 public:
  TProfitAdjustmentsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, ProfitAdjustmentsLayout()) {}
};

// 11 additions.
class TAdditionsButton : public TAmountGroupButton {
 public:
  TAdditionsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, AdditionsLayout()) {}
};

// 15 reductions. Beside the button stands their sum as the computation
// takes them (the report's "Summe der Kürzungen"): item 1, the real-estate
// unit value, only through its percentage (item 2), the donations up to
// their limit, item 13 only as the base of that limit. The limit depends on
// the profit: the dialog's own figures are taken, before any tax as an
// expense.
class TReductionsButton : public TAmountGroupButton {
 public:
  TReductionsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, ReductionsLayout()) {}
  std::int64_t Sum() const override;
};
