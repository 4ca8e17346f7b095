/*
 * Builds the controls that the entry dialogs have in common and inserts them straight into the
 * group passed in. The group owns them; callers get a plain pointer at most.
 */
#include "taxinput/entry_dialog_parts.h"

#include <memory>

#include "common/amount_input_line.h"
#include "common/guarded_button.h"
#include "common/store_hooks.h"
#include "platform/tv/label.h"
#include "taxinput/unsigned_amount_input_line.h"

TAmountInputLine* InsertAmountField(TGroup& dialog, const TRect& field, bool isSigned,
                                    std::uint16_t labelKey, const TRect& label) {
  // Both kinds take the same four bytes of the record, so the choice affects only what can be
  // typed.
  TAmountInputLine* line =
      isSigned ? dialog.Insert(std::make_unique<TAmountInputLine>(field, kAmountMaxLen, 0))
               : dialog.Insert(std::make_unique<TUnsignedAmountInputLine>(field, kAmountMaxLen, 0));
  // The field must exist first, because the label is linked to it.
  dialog.Insert(std::make_unique<TLabel>(label, store_hooks::TextOf(labelKey), line));
  return line;
}

void InsertOkCancel(TGroup& dialog, int top) {
  dialog.Insert(std::make_unique<TGuardedButton>(TRect(3, top, 13, top + 2),
                                                 store_hooks::TextOf(60000), cmOK, bfDefault));
  dialog.Insert(std::make_unique<TGuardedButton>(TRect(14, top, 25, top + 2),
                                                 store_hooks::TextOf(60001), cmCancel, bfNormal));
}
