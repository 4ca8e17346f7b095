/*
 * Lays out the capital dialog in the order of its record: value, additions text and block,
 * reductions text and block, then stamp, 4 + 14 + 16 + 14 + 28 + 4 = 80 bytes.
 */
#include "taxinput/capital_dialog.h"

#include "common/change_stamp.h"
#include "common/program_commands.h"
#include "taxinput/capital_group_buttons.h"
#include "taxinput/entry_dialog_parts.h"

TCapitalDialog::TCapitalDialog() : TDialog(TRect(0, 0, 51, 12), store_hooks::TextOf(700)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  InsertAmountField(*this, TRect(31, 2, 45, 3), true, 701, TRect(2, 2, 31, 3));
  InsertGroupLine<TCapitalAdditionsButton>(*this, 4, 702);
  InsertGroupLine<TCapitalReductionsButton>(*this, 6, 703);
  InsertChangeStamp(51, 12, *this);
  InsertOkCancel(*this, 9);
  SelectNext(false);
}
