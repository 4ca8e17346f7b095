// Accepts a municipality name only when its key (the name in capitals) is
// not yet in the store; owns its copy of the keys.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/validator.h"

class TUniqueNameValidator : public TStringLookupValidator {
 public:
  explicit TUniqueNameValidator(std::unique_ptr<TStringCollection> keys);

  // Text 630 in the error box.
  void Error() override;
  // True when the name's key is not among the keys.
  bool Lookup(const std::string& s) override;
};
