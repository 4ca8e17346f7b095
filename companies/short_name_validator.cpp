/*
 * Supplies the filter validator with the characters that IsShortNameChar accepts, and adds the
 * rule that the text may not be empty.
 */
#include "companies/short_name_validator.h"

#include "common/german_message_box.h"
#include "companies/company_store.h"

namespace {

std::string AllowedChars() {
  std::string chars;
  // An int counter, because an unsigned char would wrap from 255 to 0 and never end the loop. Zero
  // is left out.
  for (int c = 1; c < 256; ++c)
    if (IsShortNameChar(static_cast<unsigned char>(c))) chars.push_back(static_cast<char>(c));
  return chars;
}

}  // namespace

TShortNameValidator::TShortNameValidator() : TFilterValidator(AllowedChars()) {}

void TShortNameValidator::Error() {
  GermanMessageBox("\3Eingabe ist erforderlich!", gmError | gmOKButton);
}

bool TShortNameValidator::IsValid(const std::string& s) {
  // Checked separately, since an empty text has no character that a filter could reject.
  return !s.empty() && TFilterValidator::IsValid(s);
}
