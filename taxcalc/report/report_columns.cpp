/*
 * Builds report lines as plain text: numbers become fixed-width fields, and labels or blanks are
 * padded to the column where a field or rule begins.
 */
#include "taxcalc/report/report_columns.h"

#include "common/number_helpers.h"
#include "common/real.h"
#include "common/real_to_str.h"
#include "common/text_helpers.h"

namespace {

constexpr int kFieldWidth = 12;
constexpr int kRuleWidth = 11;
constexpr char kSingleRule = '\xC4';
constexpr char kDoubleRule = '\xCD';

// The size test also keeps a too small width from turning into a huge unsigned count.
std::string PadTo(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

// Subtracted from the line width, this gives the field's start: 72 - 44 = 28 characters precede
// column 1.
int ColumnGap(int column) { return column == 1 ? 44 : column == 2 ? 28 : 12; }

std::string PlainDigits(std::int64_t value) { return RealToStr(Real(value), 0); }

std::string AmountField(std::int64_t value) { return FormatAmount(PlainDigits(value), 0, 9); }

std::string RateField(std::int64_t perMille) { return FormatAmount(PlainDigits(perMille), 1, 2); }

std::string ValueLineText(const std::string& label, int column, std::int64_t value, int width) {
  return PadTo(label, width - ColumnGap(column)) + AmountField(value);
}

std::string CarryLineText(const std::string& label, int column, std::int64_t v1,
                          std::int64_t v2, int width) {
  // Columns lie 16 characters apart, exactly a field of 12 plus the 4 of the arrow, so v2 needs no
  // padding.
  return ValueLineText(label, column, v1, width) + " -> " + AmountField(v2);
}

std::string SumRuleText(int column, int width) {
  return Spaces(static_cast<std::int16_t>(width - ColumnGap(column))) +
         RepeatChar(kSingleRule, kRuleWidth);
}

std::string TotalRuleText(int width) {
  // The same start as column 3; the rule is one character shorter than the field and leaves the
  // sign place free.
  return Spaces(static_cast<std::int16_t>(width - kFieldWidth)) +
         RepeatChar(kDoubleRule, kRuleWidth);
}
