/*
 * Refuses a name by searching for its key, so Kiel is also refused when the list holds KIEL.
 */
#include "multipliers/unique_name_validator.h"

#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "multipliers/multiplier_store.h"

TUniqueNameValidator::TUniqueNameValidator(std::unique_ptr<TStringCollection> keys)
    : TStringLookupValidator(std::move(keys)) {}

void TUniqueNameValidator::Error() {
  GermanMessageBox("\x03" + store_hooks::TextOf(630), gmError | gmOKButton);
}

bool TUniqueNameValidator::Lookup(const std::string& s) {
  int index = 0;
  // Without a list of keys, no name is refused.
  return !(strings && strings->Search(MultiplierKey(s), index));
}
