#include "taxinput/earnings_group_buttons.h"

#include "common/amount_input_line.h"
#include "platform/tv/group.h"
#include "taxinput/earnings_record.h"
#include "taxinput/reductions_taken.h"

std::int64_t TReductionsButton::Sum() const {
  TEarningsRecord rec;
  for (int n = 1; n <= ItemCount(); ++n) rec.SetReductions(n, Item(n));
  if (owner) {
    // The limit's figures as the earnings dialog's fields hold them now:
    // the profit (its first amount field), the profit adjustments and the
    // additions. Not the dialog's whole record, whose change stamp would
    // take the time.
    TAmountInputLine* profit = nullptr;
    owner->ForEach([&](TView* v) {  // front to back: the first inserted comes last
      if (auto* b = dynamic_cast<TProfitAdjustmentsButton*>(v))
        b->GetData(rec.Bytes().data() + TEarningsRecord::kProfitAdjustmentsOffset);
      else if (auto* b = dynamic_cast<TAdditionsButton*>(v))
        b->GetData(rec.Bytes().data() + TEarningsRecord::kAdditionsOffset);
      else if (auto* f = dynamic_cast<TAmountInputLine*>(v))
        profit = f;
    });
    if (profit) profit->GetData(rec.Bytes().data() + TEarningsRecord::kProfitOffset);
  }
  return ReductionsTaken(rec, ProfitForDonationLimit(rec)).Total;
}
