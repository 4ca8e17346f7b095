/*
 * Describes each group of amounts as a layout and builds its detail dialog from that alone. Each
 * layout is a function-local static, so references to it stay valid for the buttons and dialogs
 * that use them. The order of the label keys fixes the item numbers, and with them the order of
 * amounts in the data record.
 */
#include "taxinput/amount_group_dialog.h"

#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "taxinput/entry_dialog_parts.h"

namespace {

// Both ends are included: Keys(751, 754) gives four keys and so four items.
std::vector<std::uint16_t> Keys(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> keys;
  for (std::uint16_t k = first; k <= last; ++k) keys.push_back(k);
  return keys;
}

// Items count from 1 and bits from 0: Items({2, 3, 4, 7}) sets bits 1, 2, 3 and 6, which is 0x4E.
constexpr std::uint32_t Items(std::initializer_list<int> items) {
  std::uint32_t mask = 0;
  for (int n : items) mask |= 1u << (n - 1);
  return mask;
}

}  // namespace

const TAmountGroupLayout& ProfitAdjustmentsLayout() {
  static const TAmountGroupLayout l{.width = 66, .height = 22, .titleKey = 201,
                                    .labelKeys = Keys(202, 216), .buttonTop = 19};
  return l;
}

const TAmountGroupLayout& AdditionsLayout() {
  // Item 6, the loss shares, is entered as a positive amount.
  static const TAmountGroupLayout l{.width = 66, .height = 18, .titleKey = 300,
                                    .labelKeys = Keys(301, 311), .nonNegative = Items({6}),
                                    .buttonTop = 15};
  return l;
}

const TAmountGroupLayout& ReductionsLayout() {
  // Item 2 is the percentage for item 1; items 3, 4 and 7 are profit shares
  // and dividends, which are never negative.
  static const TAmountGroupLayout l{.width = 70, .height = 22, .titleKey = 400,
                                    .labelKeys = Keys(401, 415), .fieldLeft = 53,
                                    .nonNegative = Items({2, 3, 4, 7}), .buttonTop = 19};
  return l;
}

const TAmountGroupLayout& CapitalAdditionsLayout() {
  static const TAmountGroupLayout l{.width = 66, .height = 14, .titleKey = 750,
                                    .labelKeys = Keys(751, 754), .rowStep = 2,
                                    .buttonTop = 11};
  return l;
}

// Key 807 stands fourth, so it labels item 4 on row 8, and 804 labels item 5. Sorting the keys
// would put labels on the wrong amounts.
const TAmountGroupLayout& CapitalReductionsLayout() {
  // The fourth reduction came later and took the next free text, 807.
  static const TAmountGroupLayout l{.width = 66, .height = 21, .titleKey = 800,
                                    .labelKeys = {801, 802, 803, 807, 804, 805, 806},
                                    .rowStep = 2, .buttonTop = 18};
  return l;
}

TAmountGroupDialog::TAmountGroupDialog(const TAmountGroupLayout& layout)
    : TDialog(TRect(0, 0, layout.width, layout.height),
              store_hooks::TextOf(layout.titleKey)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  // Fields go in by item number to match the record. In the reductions, item 15 lands on row 2 +
  // 14 = 16, three rows above the buttons.
  for (int n = 1; n <= layout.ItemCount(); ++n) {
    const int y = layout.RowOf(n);
    InsertAmountField(*this, TRect(layout.fieldLeft, y, layout.fieldLeft + 14, y + 1),
                      !layout.IsNonNegative(n), layout.labelKeys[n - 1],
                      TRect(2, y, layout.fieldLeft, y + 1));
  }
  InsertOkCancel(*this, layout.buttonTop);
  SelectNext(false);
}
