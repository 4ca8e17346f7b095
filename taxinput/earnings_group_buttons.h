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

// The reductions that enter their sum: all but item 2.
inline constexpr std::uint32_t kReductionsSumItems = ~(1u << 1);

// 15 reductions. Item 2 is the percentage applied to the real-estate unit
// value of item 1, not an amount, so it stays out of the sum.
class TReductionsButton : public TAmountGroupButton {
 public:
  TReductionsButton(const TRect& bounds, TValueText* aLink)
      : TAmountGroupButton(bounds, aLink, ReductionsLayout(), kReductionsSumItems) {}
};
