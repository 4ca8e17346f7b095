/*
 * Keeps a group's amounts as raw record bytes between the main dialog and the detail dialog.
 * SetData fills the block, OpenDetail swaps in a confirmed copy and GetData hands the result back.
 * Only OpenDetail rewrites the linked text, so a sum text loaded with the record stays until a
 * detail dialog is confirmed.
 */
#include "taxinput/amount_group_button.h"

#include <algorithm>
#include <cstring>

#include "common/value_text.h"
#include "platform/tv/program.h"
#include "taxinput/group_sum_text.h"

TAmountGroupButton::TAmountGroupButton(const TRect& bounds, TValueText* aLink,
                                       const TAmountGroupLayout& aLayout, std::uint32_t aCounted)
    : TDetailButton(bounds, aLink),
      layout(aLayout),
      counted(aCounted),
      block(4 * static_cast<std::size_t>(aLayout.ItemCount()), 0) {}

size_t TAmountGroupButton::DataSize() { return block.size(); }

void TAmountGroupButton::GetData(void* rec) { std::memcpy(rec, block.data(), block.size()); }

void TAmountGroupButton::SetData(void* rec) { std::memcpy(block.data(), rec, block.size()); }

std::int32_t TAmountGroupButton::Item(int n) const {
  if (n < 1 || n > ItemCount()) return 0;
  const std::uint8_t* p = &block[4 * static_cast<std::size_t>(n - 1)];
  // Least significant byte first: 18 FC FF FF reads as -1000. The top byte is made unsigned before
  // its shift into bit 31.
  return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

void TAmountGroupButton::OpenDetail() {
  if (!TProgram::application) return;
  // The detail dialog edits a copy, so that Cancel there changes nothing.
  std::vector<std::uint8_t> local = block;
  if (TProgram::application->ExecuteDialog(std::make_unique<TAmountGroupDialog>(layout),
                                           local.data()) != cmOK)
    return;
  block = std::move(local);
  // Sum reads the block, so the copy must be in place first; being virtual, it may give a derived
  // button's own figure.
  if (auto* text = dynamic_cast<TValueText*>(link)) text->SetText(GroupSumText(Sum()));
}

std::int64_t TAmountGroupButton::Sum() const {
  std::vector<std::int32_t> items;
  for (int n = 1; n <= ItemCount(); ++n) items.push_back(Item(n));
  return GroupSum(items, counted);
}
