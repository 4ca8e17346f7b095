// The detail button of a group of the current-law inputs: holds the group's
// amounts, opens the group's dialog on a copy of them for the year the main
// dialog's year field shows, and when that is confirmed takes the copy and
// shows the new sum in the linked value text. The main dialog's record
// receives them only when the main dialog itself is confirmed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/detail_button.h"
#include "taxinput/amount_group_dialog.h"

class TEuroInputLine;
class TValueText;

class TEuroGroupButton : public TDetailButton {
 public:
  using LayoutFor = const TAmountGroupLayout& (*)(int year);

  // The year line may be nullptr: the layout of the latest law is used.
  TEuroGroupButton(const TRect& bounds, TValueText* aLink, LayoutFor aLayoutFor,
                   const TEuroInputLine* aYearLine);

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;
  void OpenDetail() override;

  int ItemCount() const { return static_cast<int>(items.size()); }
  std::int64_t Sum() const;

  std::vector<std::int64_t> items;

 private:
  int Year() const;

  LayoutFor layoutFor;
  const TEuroInputLine* yearLine;
};

// The text beside a group: the sum with thousands dots and the sign after
// it, in as many characters as an amount field shows, or stars when it is
// too long for kEuroSumTextMax.
inline constexpr int kEuroSumTextMax = 18;
std::string EuroSumText(std::int64_t sum);
