// The detail dialog of a group of amounts: one amount field per item, its
// label to the left, OK and Cancel below. The data record is the group's
// block of signed 32-bit amounts, item 1 first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tv/dialog.h"

struct TAmountGroupLayout {
  int width = 0;
  int height = 0;
  std::uint16_t titleKey = 0;
  // Text keys of the labels, item 1 first; their number is the item count.
  std::vector<std::uint16_t> labelKeys;
  // Item n stands on row firstRow + rowStep * (n - 1).
  int firstRow = 2;
  int rowStep = 1;
  // Left edge of the amount fields; the labels reach from column 2 to it.
  int fieldLeft = 49;
  // Items that take digits only: bit n - 1 for item n.
  std::uint32_t nonNegative = 0;
  // Top row of the OK and Cancel buttons.
  int buttonTop = 0;

  int ItemCount() const { return static_cast<int>(labelKeys.size()); }
  bool IsNonNegative(int item) const { return (nonNegative >> (item - 1)) & 1u; }
  int RowOf(int item) const { return firstRow + rowStep * (item - 1); }
};

// The five groups of the earnings and capital records.
const TAmountGroupLayout& ProfitAdjustmentsLayout();
const TAmountGroupLayout& AdditionsLayout();
const TAmountGroupLayout& ReductionsLayout();
const TAmountGroupLayout& CapitalAdditionsLayout();
const TAmountGroupLayout& CapitalReductionsLayout();

class TAmountGroupDialog : public TDialog {
 public:
  explicit TAmountGroupDialog(const TAmountGroupLayout& layout);
};
