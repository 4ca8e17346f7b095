// The detail button of a group of the current-law inputs: holds the group's
// amounts, opens the group's dialog on a copy of them for the year the main
// dialog's year field shows, and when that is confirmed takes the copy and
// shows in the linked value text what the computation takes of the group
// (the report's figure: the quarter of the financing sum above its
// allowance, the reductions with the property's percentage), not the plain
// sum of what was typed. The main dialog's record receives the amounts only
// when the main dialog itself is confirmed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/detail_button.h"
#include "taxinput/amount_group_dialog.h"
#include "taxlaw/law2008_computation.h"

class TEuroInputLine;
class TValueText;

class TEuroGroupButton : public TDetailButton {
 public:
  using LayoutFor = const TAmountGroupLayout& (*)(int year);
  // The group's figure in the computation's result, in cents.
  using TakenOf = std::int64_t (*)(const TLaw2008Result&);

  // The group holds the fields firstField.. of TGewSt08Record. The year
  // line may be nullptr: the latest law is used.
  TEuroGroupButton(const TRect& bounds, TValueText* aLink, int aFirstField, LayoutFor aLayoutFor,
                   TakenOf aTakenOf, const TEuroInputLine* aYearLine);

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;
  void OpenDetail() override;

  int ItemCount() const { return static_cast<int>(items.size()); }
  // What the computation takes of the group in the year the year line
  // shows, in cents; ShowTaken puts it into the linked text.
  std::int64_t Taken() const;
  void ShowTaken();

  std::vector<std::int64_t> items;

 private:
  int Year() const;

  int firstField;
  LayoutFor layoutFor;
  TakenOf takenOf;
  const TEuroInputLine* yearLine;
};

// The text beside a group: the amount in cents with thousands dots and two
// decimals, in as many characters as an amount field shows, or stars when
// it is too long for kEuroSumTextMax.
inline constexpr int kEuroSumTextMax = 18;
std::string EuroSumText(std::int64_t cents);

// The group figures of the three buttons.
std::int64_t FinancingAdditionTaken(const TLaw2008Result& r);
std::int64_t OtherAdditionsTaken(const TLaw2008Result& r);
std::int64_t Law2008ReductionsTaken(const TLaw2008Result& r);
