/*
 * Lays out the earnings dialog in the order of its record: two amounts, three pairs of sum text
 * and item block, then the stamp. The pairs take 74, 58 and 74 bytes, which with 8 and 4 makes
 * 218.
 */
#include "taxinput/earnings_dialog.h"

#include "common/change_stamp.h"
#include "common/program_commands.h"
#include "taxinput/earnings_group_buttons.h"
#include "taxinput/entry_dialog_parts.h"

TEarningsDialog::TEarningsDialog() : TDialog(TRect(0, 0, 51, 16), store_hooks::TextOf(100)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  InsertAmountField(*this, TRect(31, 2, 45, 3), true, 101, TRect(2, 2, 31, 3));
  InsertAmountField(*this, TRect(31, 4, 45, 5), true, 102, TRect(2, 4, 31, 5));
  InsertGroupLine<TProfitAdjustmentsButton>(*this, 6, 103);
  InsertGroupLine<TAdditionsButton>(*this, 8, 104);
  InsertGroupLine<TReductionsButton>(*this, 10, 105);
  InsertChangeStamp(51, 16, *this);
  InsertOkCancel(*this, 13);
  SelectNext(false);
}
