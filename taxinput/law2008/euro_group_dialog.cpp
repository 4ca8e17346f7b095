/*
 * Builds the dialog for one group of amounts. A layout function picks the title and label keys for
 * a year, and the constructor makes one euro line with its label for each key. Lines are inserted
 * in label order, which must stay the order of the amounts in the data record, 8 bytes each. The
 * layouts are static, so the references handed out stay valid.
 */
#include "taxinput/law2008/euro_group_dialog.h"

#include <memory>

#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "platform/tv/label.h"
#include "taxinput/entry_dialog_parts.h"
#include "taxinput/law2008/euro_input_line.h"
#include "taxinput/law2008/law2008_help.h"
#include "taxlaw/gewst08_record.h"
#include "taxlaw/law_table.h"

namespace {

constexpr int kWidth = 70;
constexpr int kFieldLeft = 49;
constexpr int kFieldWidth = 19;

// Every bit of nonNegative is set, so no line takes a negative amount. Six labels give height 12
// and buttons on row 9.
TAmountGroupLayout Group(std::uint16_t title, std::vector<std::uint16_t> labels) {
  const int rows = static_cast<int>(labels.size());
  return TAmountGroupLayout{.width = kWidth, .height = rows + 6, .titleKey = title,
                            .labelKeys = std::move(labels), .fieldLeft = kFieldLeft,
                            .nonNegative = ~0u, .buttonTop = rows + 3};
}

}  // namespace

const TAmountGroupLayout& FinancingAdditionsLayout(int year) {
  static const TAmountGroupLayout thirteenTwentieths =
      Group(2020, {2021, 2022, 2023, 2024, 2025, 2026});
  static const TAmountGroupLayout half = Group(2020, {2021, 2022, 2023, 2024, 2027, 2026});
  const TLawRow& row = *LookUpLaw(year).Row;
  // Compares the fraction without dividing: 1/2 gives 2 == 2, 13/20 gives 26 against 20.
  return row.ImmovableShareNum * 2 == row.ImmovableShareDen ? half : thirteenTwentieths;
}

// The year changes nothing here; the parameter keeps the signature the main dialog's group table
// calls.
const TAmountGroupLayout& OtherAdditionsLayout(int) {
  static const TAmountGroupLayout l = Group(2030, {2031, 2032, 2033, 2034, 2035, 2036});
  return l;
}

const TAmountGroupLayout& Law2008ReductionsLayout(int year) {
  static const TAmountGroupLayout unitValue =
      Group(2040, {2041, 2042, 2043, 2044, 2045, 2046, 2047, 2048});
  static const TAmountGroupLayout propertyValue =
      Group(2040, {2049, 2042, 2043, 2044, 2045, 2046, 2047, 2048});
  return LookUpLaw(year).Row->PropertyOnGrundsteuerwert ? propertyValue : unitValue;
}

TEuroGroupDialog::TEuroGroupDialog(const TAmountGroupLayout& layout)
    : TDialog(TRect(0, 0, layout.width, layout.height), store_hooks::TextOf(layout.titleKey)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  for (int n = 1; n <= layout.ItemCount(); ++n) {
    const int y = layout.RowOf(n);
    // The line is made before its label, which needs the pointer to it.
    auto* line = Insert(std::make_unique<TEuroInputLine>(
        TRect(layout.fieldLeft, y, layout.fieldLeft + kFieldWidth, y + 1), kEuroDigits,
        !layout.IsNonNegative(n), true, layout.IsNonNegative(n) ? 0 : -TGewSt08Record::kMaxAmount,
        TGewSt08Record::kMaxAmount));
    line->helpCtx = Law2008FieldHelp(layout.labelKeys[n - 1]);
    Insert(std::make_unique<TLabel>(TRect(2, y, layout.fieldLeft, y + 1),
                                    store_hooks::TextOf(layout.labelKeys[n - 1]), line));
  }
  InsertOkCancel(*this, layout.buttonTop);
  SelectNext(false);
}
