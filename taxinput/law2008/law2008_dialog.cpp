/*
 * Moves the record's values through a flat byte buffer into the main dialog and back. Two tables,
 * one of lines and one of groups, drive the filling of the buffer, the reading back and the
 * creation of the controls, so all three walk the fields in the same order. The dialog also
 * watches the year line and has the group figures computed again when another valid year is typed.
 */
#include "taxinput/law2008/law2008_dialog.h"

#include <memory>
#include <string>

#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "common/value_text.h"
#include "platform/tv/label.h"
#include "taxinput/entry_dialog_parts.h"
#include "taxinput/law2008/euro_group_button.h"
#include "taxinput/law2008/euro_group_dialog.h"
#include "taxinput/law2008/euro_input_line.h"
#include "taxinput/law2008/law2008_help.h"

namespace {

constexpr int kWidth = 61;
// Five lines and three groups, two rows each from row 2, put the buttons on row 18; a further
// entry needs two more rows.
constexpr int kHeight = 21;
constexpr int kFieldLeft = 35;
constexpr int kFieldWidth = 19;

// The five lines: field, label text, sign, digits, range.
struct Line {
  // A negative field stands for the year, which the record keeps apart from its amounts.
  int field;
  std::uint16_t label;
  bool isSigned;
  bool grouped;
  int digits;
  std::int64_t min, max;
};
// The year must stay first: the constructor of the dialog takes the first line as the year line.
constexpr Line kInputLines[TLaw2008DialogData::kLines] = {
    {-1, 2001, false, false, 4, TGewSt08Record::kMinYear, TGewSt08Record::kMaxYear},
    {TGewSt08Record::kProfit, 2002, true, true, kEuroDigits, -TGewSt08Record::kMaxAmount,
     TGewSt08Record::kMaxAmount},
    {TGewSt08Record::kMultiplier, 2003, false, false, 4, 0, TGewSt08Record::kMaxMultiplier},
    {TGewSt08Record::kLossCarryForward, 2004, false, true, kEuroDigits, 0,
     TGewSt08Record::kMaxAmount},
    {TGewSt08Record::kPrepayments, 2005, false, true, kEuroDigits, 0,
     TGewSt08Record::kMaxAmount},
};

struct GroupLine {
  int first;
  int count;
  std::uint16_t label;
  TEuroGroupButton::LayoutFor layout;
  TEuroGroupButton::TakenOf taken;
};
// Each count must match the number of labels in the group's layouts and the 6 + 6 + 8 in kSize, as
// the fields are copied one after another from first.
constexpr GroupLine kGroups[] = {
    {TLaw2008DialogData::kFinancingFirst, 6, 2006, FinancingAdditionsLayout,
     FinancingAdditionTaken},
    {TLaw2008DialogData::kOtherFirst, 6, 2007, OtherAdditionsLayout, OtherAdditionsTaken},
    {TLaw2008DialogData::kReductionsFirst, 8, 2008, Law2008ReductionsLayout,
     Law2008ReductionsTaken},
};

// The same byte order as TEuroInputLine uses, since the lines read and write these bytes directly.
void PutI64(std::uint8_t* p, std::int64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
}

std::int64_t GetI64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return static_cast<std::int64_t>(v);
}

}  // namespace

// The lines take bytes 0 to 39. The first group has its text at 40 and its amounts from 59, the
// second starts at 107, the third at 174, and the end is 257, which is kSize.
TLaw2008DialogData::TLaw2008DialogData(const TGewSt08Record& record) {
  std::uint8_t* p = bytes_.data();
  for (const Line& line : kInputLines) {
    PutI64(p, line.field < 0 ? record.Year() : record.Amount(line.field));
    p += 8;
  }
  const TLaw2008Result taken = ComputeLaw2008(record, 0, std::nullopt);
  for (const GroupLine& g : kGroups) {
    const std::string text = EuroSumText(g.taken(taken));
    // A length byte and then the characters. The text may have at most 18, or it would run into
    // the amounts that follow.
    p[0] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) p[1 + i] = static_cast<std::uint8_t>(text[i]);
    p += kSumText;
    for (int k = g.first; k < g.first + g.count; ++k, p += 8) PutI64(p, record.Amount(k));
  }
}

void TLaw2008DialogData::PutInto(TGewSt08Record& record) const {
  const std::uint8_t* p = bytes_.data();
  for (const Line& line : kInputLines) {
    if (line.field < 0)
      record.SetYear(static_cast<int>(GetI64(p)));
    else
      record.SetAmount(line.field, GetI64(p));
    p += 8;
  }
  for (const GroupLine& g : kGroups) {
    // The sum text is derived from the amounts, so it is stepped over and not stored.
    p += kSumText;
    for (int k = g.first; k < g.first + g.count; ++k, p += 8) record.SetAmount(k, GetI64(p));
  }
}

TLaw2008Dialog::TLaw2008Dialog()
    : TDialog(TRect(0, 0, kWidth, kHeight), store_hooks::TextOf(2000)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  int row = 2;
  for (const Line& line : kInputLines) {
    auto* input = Insert(std::make_unique<TEuroInputLine>(
        TRect(kFieldLeft, row, kFieldLeft + kFieldWidth, row + 1), line.digits, line.isSigned,
        line.grouped, line.min, line.max));
    input->helpCtx = Law2008FieldHelp(line.label);
    if (!yearLine) yearLine = input;
    Insert(std::make_unique<TLabel>(TRect(2, row, kFieldLeft, row + 1),
                                    store_hooks::TextOf(line.label), input));
    row += 2;
  }
  for (const GroupLine& g : kGroups) {
    // The text is inserted before its button because the buffer holds the text ahead of the
    // amounts, and the button needs the pointer to it. It starts empty and is filled from the
    // buffer.
    auto* text = Insert(std::make_unique<TValueText>(
        TRect(kFieldLeft, row, kFieldLeft + kFieldWidth, row + 1), std::string(),
        static_cast<std::int16_t>(TLaw2008DialogData::kSumText - 1)));
    text->helpCtx = Law2008FieldHelp(g.label);
    groups.push_back(Insert(std::make_unique<TEuroGroupButton>(
        TRect(kFieldLeft + kFieldWidth, row, kFieldLeft + kFieldWidth + 3, row + 1), text, g.first,
        g.layout, g.taken, yearLine)));
    Insert(std::make_unique<TLabel>(TRect(2, row, kFieldLeft, row + 1),
                                    store_hooks::TextOf(g.label), text));
    row += 2;
  }
  InsertOkCancel(*this, row);
  SelectNext(false);
}

void TLaw2008Dialog::HandleEvent(TEvent& event) {
  // The base class goes first so that the year line already holds the key just typed.
  TDialog::HandleEvent(event);
  // The shares and the allowance are the year's: a new year, once it is
  // one the law table takes, changes the figures beside the buttons.
  const std::int64_t year = yearLine ? yearLine->Value() : 0;
  // While 2025 is typed, 2, 20 and 202 are below the minimum and the old figures stay; the fourth
  // digit brings the new ones.
  if (year == shownYear || year < TGewSt08Record::kMinYear || year > TGewSt08Record::kMaxYear)
    return;
  // The first valid year is only remembered, because the figures that came with the data already
  // belong to it.
  if (shownYear != 0)
    for (TEuroGroupButton* g : groups) g->ShowTaken();
  shownYear = year;
}
