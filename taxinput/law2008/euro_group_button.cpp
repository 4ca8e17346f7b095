/*
 * Holds a group of euro amounts as 64-bit cents and shows what the tax computation takes from
 * them, which need not be their plain sum. After a confirmed detail dialog, OpenDetail stores the
 * items and calls ShowTaken; Taken then runs the computation on a record holding just this group
 * and the year, and takenOf picks the figure. SetData alone leaves the text unchanged.
 */
#include "taxinput/law2008/euro_group_button.h"

#include <memory>

#include "common/number_helpers.h"
#include "common/value_text.h"
#include "platform/tv/program.h"
#include "taxinput/law2008/euro_group_dialog.h"
#include "taxinput/law2008/euro_input_line.h"
#include "taxlaw/gewst08_record.h"

std::string EuroSumText(std::int64_t cents) {
  std::string text = FormatAmount(std::to_string(cents), 2, kEuroDigits + 1);
  // Twelve digits of euros leave no room for the sign column; the figures
  // shown are never negative.
  if (text.size() > kEuroSumTextMax && text.back() == ' ') text.pop_back();
  // Stars instead of a cut figure, which would look like a valid smaller one.
  if (text.size() > kEuroSumTextMax) text.assign(kEuroSumTextMax, '*');
  return text;
}

std::int64_t FinancingAdditionTaken(const TLaw2008Result& r) { return r.FinancingAddition; }
std::int64_t OtherAdditionsTaken(const TLaw2008Result& r) {
  // The financing part has its own selector and would otherwise be shown twice: 900 in all with
  // 250 for financing leaves 650.
  return r.Additions - r.FinancingAddition;
}
std::int64_t Law2008ReductionsTaken(const TLaw2008Result& r) { return r.Reductions; }

// The item count is fixed here from the earliest year's layout, so layoutFor must give the same
// number of items for every year.
TEuroGroupButton::TEuroGroupButton(const TRect& bounds, TValueText* aLink, int aFirstField,
                                   LayoutFor aLayoutFor, TakenOf aTakenOf,
                                   const TEuroInputLine* aYearLine)
    : TDetailButton(bounds, aLink),
      items(static_cast<std::size_t>(aLayoutFor(TGewSt08Record::kMinYear).ItemCount()), 0),
      firstField(aFirstField),
      layoutFor(aLayoutFor),
      takenOf(aTakenOf),
      yearLine(aYearLine) {}

size_t TEuroGroupButton::DataSize() { return 8 * items.size(); }

void TEuroGroupButton::GetData(void* rec) {
  auto* p = static_cast<std::uint8_t*>(rec);
  // Eight bytes per item, least significant first, as SetData reads them back.
  for (std::int64_t item : items)
    for (int i = 0; i < 8; ++i)
      *p++ = static_cast<std::uint8_t>(static_cast<std::uint64_t>(item) >> (8 * i));
}

void TEuroGroupButton::SetData(void* rec) {
  const auto* p = static_cast<const std::uint8_t*>(rec);
  for (std::int64_t& item : items) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(*p++) << (8 * i);
    item = static_cast<std::int64_t>(v);
  }
}

std::int64_t TEuroGroupButton::Taken() const {
  // Each group's figure depends on its own fields and the year alone.
  TGewSt08Record rec = NewGewSt08Record(Year());
  // Item i goes to field firstField + i, so a group's fields must be consecutive and in dialog
  // order.
  for (std::size_t i = 0; i < items.size(); ++i)
    rec.SetAmount(firstField + static_cast<int>(i), items[i]);
  return takenOf(ComputeLaw2008(rec, 0, std::nullopt));
}

void TEuroGroupButton::ShowTaken() {
  if (auto* text = dynamic_cast<TValueText*>(link)) text->SetText(EuroSumText(Taken()));
}

int TEuroGroupButton::Year() const {
  const std::int64_t year = yearLine ? yearLine->Value() : 0;
  // Checked in 64 bits before narrowing. Without a year line, or with a year out of range, the
  // latest year applies.
  return year >= TGewSt08Record::kMinYear && year <= TGewSt08Record::kMaxYear
             ? static_cast<int>(year)
             : TGewSt08Record::kMaxYear;
}

void TEuroGroupButton::OpenDetail() {
  if (!TProgram::application) return;
  // The detail dialog edits a copy, so that Cancel there changes nothing.
  std::vector<std::uint8_t> block(DataSize());
  GetData(block.data());
  if (TProgram::application->ExecuteDialog(std::make_unique<TEuroGroupDialog>(layoutFor(Year())),
                                           block.data()) != cmOK)
    return;
  // Must precede ShowTaken, which computes from the items.
  SetData(block.data());
  ShowTaken();
}
