// The detail button of a group of amounts: holds the group's block, opens
// the group's detail dialog on a copy of it and, when that is confirmed,
// takes the copy and shows the new sum in the linked value text. The main
// dialog's record receives block and sum only when the main dialog itself
// is confirmed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/detail_button.h"
#include "taxinput/amount_group_dialog.h"

class TValueText;

class TAmountGroupButton : public TDetailButton {
 public:
  // counted: the items that enter the sum, bit n - 1 for item n.
  TAmountGroupButton(const TRect& bounds, TValueText* aLink, const TAmountGroupLayout& aLayout,
                     std::uint32_t aCounted = ~0u);

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;
  void OpenDetail() override;

  int ItemCount() const { return layout.ItemCount(); }
  // Item n of the block, counted from 1.
  std::int32_t Item(int n) const;
  // The figure shown beside the button: the sum of the counted items.
  virtual std::int64_t Sum() const;

 protected:
  const TAmountGroupLayout& layout;
  std::uint32_t counted;
  std::vector<std::uint8_t> block;  // the amounts as they stand in the record
};
