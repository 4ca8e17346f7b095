/*
 * Builds the company master dialog and loads a record into it. The controls exchange data in the
 * order they are inserted, so that order has to match the offsets in TCompanyMasterRec; inserting,
 * moving or resizing a data control shifts the fields after it. The short name line starts out
 * unselectable, and SetData opens it once it has seen that the record brings no name.
 */
#include "companies/company_master_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "common/change_stamp.h"
#include "common/cp_literal.h"
#include "common/guarded_button.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "common/value_text.h"
#include "companies/company_master_rec.h"
#include "companies/municipality_button.h"
#include "companies/short_name_validator.h"
#include "platform/tv/check_boxes.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/radio_buttons.h"

namespace {

constexpr int kWidth = 50;
constexpr int kHeight = 22;
constexpr int kTextTitle = 500;
constexpr int kTextShortName = 501;
constexpr int kTextLine1 = 502;
constexpr int kTextMunicipality = 506;
constexpr int kTextHalfRates = 507;
constexpr int kTextOK = 60000;
constexpr int kTextCancel = 60001;

}  // namespace

TCompanyMasterDialog::TCompanyMasterDialog()
    : TDialog(TRect(0, 0, kWidth, kHeight), store_hooks::TextOf(kTextTitle)) {
  options |= ofCentered;
  helpCtx = hcDialog;

  ShortNameLine = Insert(std::make_unique<TInputLine>(TRect(15, 2, 25, 3),
                                                      TCompanyMasterRec::kShortNameMax,
                                                      std::make_unique<TShortNameValidator>()));
  ShortNameLine->options &= ~ofSelectable;
  Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), store_hooks::TextOf(kTextShortName),
                                  ShortNameLine));

  TInputLine* line4 = nullptr;
  for (int n = 0; n < 4; ++n) {
    // For n = 0 this is row 4 with text 502, for n = 3 row 7 with text 505, the last number before
    // the municipality's 506.
    auto* line = Insert(std::make_unique<TInputLine>(TRect(15, 4 + n, 47, 5 + n),
                                                     TCompanyMasterRec::kLineMax));
    Insert(std::make_unique<TLabel>(TRect(2, 4 + n, 12, 5 + n),
                                    store_hooks::TextOf(kTextLine1 + n), line));
    line4 = line;
  }

  auto* municipality = Insert(std::make_unique<TValueText>(
      TRect(15, 9, 44, 10), "", static_cast<int16_t>(TCompanyMasterRec::kMunicipalityMax)));
  Insert(std::make_unique<TMunicipalityButton>(TRect(44, 9, 47, 10), municipality, line4));
  Insert(std::make_unique<TLabel>(TRect(2, 9, 12, 10), store_hooks::TextOf(kTextMunicipality),
                                  municipality));

  Insert(std::make_unique<TCheckBoxes>(TRect(3, 11, 47, 12),
                                       std::vector<std::string>{store_hooks::TextOf(kTextHalfRates)}));
  // The position of an item is the stored value, so the order must stay that of the kAllowance
  // constants, 0 to 2.
  auto* allowance = Insert(std::make_unique<TRadioButtons>(
      TRect(3, 14, 47, 17),
      std::vector<std::string>{"für Unternehmen i.S.d. §11,1,2 (7.500)"_cp,
                               "für nat.Personen/Pers.Gesell. (48.000)"_cp,
                               "für Kapitalgesellschaften          (0)"_cp}));
  Insert(std::make_unique<TLabel>(TRect(2, 13, 49, 14), "Fr~e~ibetrag Gewerbeertrag", allowance));

  // Comes after the radio buttons because the stamp is the record's last field, at offset 168.
  InsertChangeStamp(kWidth, kHeight, *this);

  Insert(std::make_unique<TGuardedButton>(TRect(3, 19, 13, 21), store_hooks::TextOf(kTextOK), cmOK,
                                          bfDefault));
  Insert(std::make_unique<TGuardedButton>(TRect(14, 19, 25, 21), store_hooks::TextOf(kTextCancel),
                                          cmCancel, bfNormal));
  SelectNext(false);
}

void TCompanyMasterDialog::SetData(void* rec) {
  TDialog::SetData(rec);
  // The base call has to come first, as this tests the text it has just loaded.
  if (ShortNameLine->data.empty()) {
    ShortNameLine->options |= ofSelectable;
    SelectNext(true);
  }
}
