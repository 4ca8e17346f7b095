// Pieces that the trade earnings and trade capital dialogs share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/store_hooks.h"
#include "common/value_text.h"
#include "platform/tv/group.h"
#include "platform/tv/label.h"
#include "taxinput/group_sum_text.h"

class TAmountInputLine;

// The maximum length of every amount field: nine digits and the sign.
inline constexpr int kAmountMaxLen = 10;

// An amount field and, after it, its label (text labelKey). Signed fields
// take a leading minus sign, the others digits only.
TAmountInputLine* InsertAmountField(TGroup& dialog, const TRect& field, bool isSigned,
                                    std::uint16_t labelKey, const TRect& label);

// OK (default) and Cancel, side by side from column 3 on the given row.
void InsertOkCancel(TGroup& dialog, int top);

// A line of a main dialog that shows the sum of a group: the value text in
// columns 31 to 44, the group's detail button right of it and, linked to the
// text, its label (text labelKey) from column 2.
template <class TGroupButton>
TGroupButton* InsertGroupLine(TGroup& dialog, int row, std::uint16_t labelKey) {
  auto* text = dialog.Insert(
      std::make_unique<TValueText>(TRect(31, row, 45, row + 1), std::string(), kGroupSumTextMax));
  auto* button = dialog.Insert(std::make_unique<TGroupButton>(TRect(45, row, 48, row + 1), text));
  dialog.Insert(std::make_unique<TLabel>(TRect(2, row, 31, row + 1),
                                         store_hooks::TextOf(labelKey), text));
  return button;
}
