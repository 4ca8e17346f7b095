#include "platform/tv/validator.h"

#include "platform/tv/message_box.h"

bool TValidator::IsValidInput(std::string&, bool) {
  return true;
}

bool TValidator::IsValid(const std::string&) {
  return true;
}

bool TValidator::Valid(const std::string& s) {
  if (IsValid(s)) return true;
  Error();
  return false;
}

TFilterValidator::TFilterValidator(std::string_view aValidChars) {
  for (char c : aValidChars) validChars.set(static_cast<unsigned char>(c));
}

void TFilterValidator::Error() {
  MessageBox("Invalid character in input", mfError | mfOKButton);
}

bool TFilterValidator::IsValidInput(std::string& s, bool) {
  for (char c : s)
    if (!validChars.test(static_cast<unsigned char>(c))) return false;
  return true;
}

bool TFilterValidator::IsValid(const std::string& s) {
  std::string copy = s;
  return IsValidInput(copy, true);
}

bool TLookupValidator::IsValid(const std::string& s) {
  return Lookup(s);
}

bool TLookupValidator::Lookup(const std::string&) {
  return true;
}

TStringLookupValidator::TStringLookupValidator(std::unique_ptr<TStringCollection> aStrings)
    : strings(std::move(aStrings)) {}

void TStringLookupValidator::Error() {
  MessageBox("Input not in valid-list", mfError | mfOKButton);
}

bool TStringLookupValidator::Lookup(const std::string& s) {
  int index = 0;
  return strings && strings->Search(s, index);
}

void TStringLookupValidator::NewStringList(std::unique_ptr<TStringCollection> aStrings) {
  strings = std::move(aStrings);
}
