// The short name of a company becomes a directory name, so only the
// characters that DOS allows in a file name without a dot may be typed, and
// it may not be left empty.
#pragma once

#include <string>

#include "platform/tv/validator.h"

class TShortNameValidator : public TFilterValidator {
 public:
  TShortNameValidator();

  // "Eingabe ist erforderlich!" in the program's error box.
  void Error() override;
  // Not empty, and every character one of the allowed set.
  bool IsValid(const std::string& s) override;
};
