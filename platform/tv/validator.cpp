/*
 * Implements the checks behind an input line and their stream forms. Valid calls the virtual
 * IsValid and, on refusal, the virtual Error; lookup validators pass IsValid on to Lookup. Each
 * loading constructor must read in the order its Store writes, the base's options first.
 */
#include "platform/tv/validator.h"

#include "platform/tv/framework_texts.h"
#include "platform/tv/message_box.h"

TValidator::TValidator(TStream& s) : options(s.ReadU16()) {}

void TValidator::Store(TStream& s) const {
  s.WriteU16(options);
}

TFilterValidator::TFilterValidator(TStream& s) : TValidator(s) {
  uint8_t set[32];
  s.Read(set, sizeof set);
  // Character 'A' (65) is bit 1 of byte 8: 65 / 8 = 8, 65 % 8 = 1.
  for (int c = 0; c < 256; ++c) validChars[c] = (set[c / 8] >> (c % 8)) & 1;
}

void TFilterValidator::Store(TStream& s) const {
  TValidator::Store(s);
  uint8_t set[32] = {};
  for (int c = 0; c < 256; ++c)
    if (validChars[c]) set[c / 8] |= static_cast<uint8_t>(1 << (c % 8));
  s.Write(set, sizeof set);
}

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
  MessageBox(FrameworkTexts().invalidCharacter, mfError | mfOKButton);
}

bool TFilterValidator::IsValidInput(std::string& s, bool) {
  // Without the cast a negative char would become a huge index, and test would throw. Empty text
  // passes.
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

TStringLookupValidator::TStringLookupValidator(TStream& s) : TLookupValidator(s) {
  std::unique_ptr<TObject> obj = s.Get();
  // A nil object is no error: strings stays null, and Lookup then refuses every text.
  if (!obj) return;
  strings.reset(dynamic_cast<TStringCollection*>(obj.get()));
  // Both pointers own the list here, so obj must let go or it would be deleted twice. After a
  // failed cast obj still deletes the object.
  if (strings)
    obj.release();
  else
    s.Error(stReadError, 0);
}

void TStringLookupValidator::Store(TStream& s) const {
  TValidator::Store(s);
  s.Put(strings.get());
}

void TStringLookupValidator::Error() {
  MessageBox(FrameworkTexts().notInList, mfError | mfOKButton);
}

bool TStringLookupValidator::Lookup(const std::string& s) {
  int index = 0;
  return strings && strings->Search(s, index);
}

void TStringLookupValidator::NewStringList(std::unique_ptr<TStringCollection> aStrings) {
  strings = std::move(aStrings);
}
