// Validators check what is typed into an input line: IsValidInput while
// typing (a refused character is not inserted), IsValid on the whole text
// when the dialog is to be left, with Error telling the user why not.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/object.h"

// TValidator::status.
inline constexpr uint16_t vsOk = 0, vsSyntax = 1;
// TValidator::options.
inline constexpr uint16_t voFill = 0x0001, voTransfer = 0x0002, voOnAppend = 0x0004,
                          voReserved = 0x00F8;

class TValidator : public TObject {
 public:
  TValidator() = default;
  // Stream form: the options (16-bit). The status starts afresh.
  explicit TValidator(TStream& s);
  void Store(TStream& s) const;

  virtual void Error() {}
  // s may be changed (filled in); suppressFill asks not to.
  virtual bool IsValidInput(std::string& s, bool suppressFill);
  virtual bool IsValid(const std::string& s);
  // IsValid, and Error when it is not.
  bool Valid(const std::string& s);

  uint16_t status = vsOk;
  uint16_t options = 0;
};

// Admits only the characters of a set.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(std::string_view aValidChars);
  // Stream form: the validator's, then the valid characters as a set of
  // 32 bytes, character c being bit c % 8 of byte c / 8.
  explicit TFilterValidator(TStream& s);
  void Store(TStream& s) const;

  void Error() override;
  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;

  std::bitset<256> validChars;
};

// The whole text must be found by Lookup; typing is free.
class TLookupValidator : public TValidator {
 public:
  TLookupValidator() = default;
  explicit TLookupValidator(TStream& s) : TValidator(s) {}

  bool IsValid(const std::string& s) override;
  virtual bool Lookup(const std::string& s);
};

// The whole text must be one of a list of strings.
class TStringLookupValidator : public TLookupValidator {
 public:
  explicit TStringLookupValidator(std::unique_ptr<TStringCollection> aStrings);
  // Stream form: the validator's, then the strings through Put.
  explicit TStringLookupValidator(TStream& s);
  void Store(TStream& s) const;

  void Error() override;
  bool Lookup(const std::string& s) override;
  void NewStringList(std::unique_ptr<TStringCollection> aStrings);

  std::unique_ptr<TStringCollection> strings;
};
