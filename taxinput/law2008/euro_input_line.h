// An input line for a whole number of euros (or a year, or a multiplier) of
// the current-law inputs: up to 12 digits, a leading minus sign only where
// the field is signed, shown with thousands dots while it does not have the
// focus when it is an amount. Its data record is a signed 64-bit integer,
// little-endian, as the fields of GEWST08.DAT are.
#pragma once

#include <cstdint>

#include "common/amount_input_line.h"

class TEuroInputLine : public TAmountInputLine {
 public:
  // maxDigits digits fit (the amount line keeps one more place for the
  // sign). A range is checked when the dialog is to be left; a number
  // outside it is named in an error box and the line keeps the focus.
  TEuroInputLine(const TRect& bounds, int maxDigits, bool aIsSigned, bool aGrouped,
                 std::int64_t aMin, std::int64_t aMax);

  size_t DataSize() override;
  void Draw() override;
  void GetData(void* rec) override;
  void HandleEvent(TEvent& event) override;
  void SetData(void* rec) override;

  std::int64_t Value() const;

  bool isSigned;
  bool grouped;
};

// Twelve digits and the sign: every amount of GEWST08.DAT.
inline constexpr int kEuroDigits = 12;

// The value of a decimal text with an optional leading minus sign; empty or
// a lone "-" gives 0. The lines admit no more than 12 digits, so it never
// overflows.
std::int64_t EuroTextValue(const std::string& s);
