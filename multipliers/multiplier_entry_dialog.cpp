/*
 * Builds the entry dialog, whose insertion order fixes the layout of its 44-byte record: name 31
 * bytes, multiplier 5, count 4, stamp 4. Putting a data control elsewhere would shift the fields
 * behind it.
 */
#include "multipliers/multiplier_entry_dialog.h"

#include "common/change_stamp.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "multipliers/unique_name_validator.h"
#include "platform/tv/button.h"
#include "platform/tv/collection.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/param_text.h"

using store_hooks::TextOf;

TMultiplierEntryDialog::TMultiplierEntryDialog(bool newMode,
                                               std::unique_ptr<TStringCollection> keys)
    : TDialog(TRect(0, 0, 52, 9), TextOf(620)) {
  options |= ofCentered;
  helpCtx = hcDialog;

  auto* name = Insert(std::make_unique<TInputLine>(TRect(3, 3, 35, 4), 30));
  // Only this branch takes over keys, which is why nullptr is enough for a change. The other
  // branch makes the name unselectable, and it needs no check.
  if (newMode) name->SetValidator(std::make_unique<TUniqueNameValidator>(std::move(keys)));
  else name->options &= ~ofSelectable;
  Insert(std::make_unique<TLabel>(TRect(2, 2, 32, 3), TextOf(621), name));

  // The filter admits digits only, and four characters with their length byte fill the 5 bytes at
  // offset 31.
  auto* multiplier = Insert(std::make_unique<TInputLine>(
      TRect(36, 3, 42, 4), 4, std::make_unique<TFilterValidator>("0123456789")));
  Insert(std::make_unique<TLabel>(TRect(35, 2, 42, 3), TextOf(622), multiplier));

  // The one parameter is the count, so the control takes 4 bytes of the record, at offset 36.
  refCountText = Insert(std::make_unique<TParamText>(TRect(43, 3, 51, 4), "%6d", 1));
  Insert(std::make_unique<TLabel>(TRect(42, 2, 51, 3), TextOf(623), refCountText));

  InsertChangeStamp(52, 9, *this);

  Insert(std::make_unique<TButton>(TRect(3, 6, 13, 8), TextOf(60000), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(14, 6, 25, 8), TextOf(60001), cmCancel, bfNormal));
  SelectNext(false);
}
