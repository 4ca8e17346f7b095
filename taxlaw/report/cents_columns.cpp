/*
 * Formats amounts in cents and places them, or the rules under them, in one of two fields at the
 * right end of a line. Text and rules take their position from the same FieldStart, so they line
 * up as long as the caller passes the same width to both.
 */
#include "taxlaw/report/cents_columns.h"

#include "common/number_helpers.h"
#include "common/text_helpers.h"

namespace {

constexpr int kDigits = 14;  // twelve of euros, two of cents
// One less than the field, whose last character is the place of the sign, so the rule runs under
// the figures only.
constexpr std::uint8_t kRuleWidth = kCentsFieldWidth - 1;
constexpr char kSingleRule = '\xC4';
constexpr char kDoubleRule = '\xCD';

// Counts the characters before the field: on a width of 72, 34 for column 1 and 53 for column 2. A
// column other than 1 is treated as column 2.
int FieldStart(int column, int width) {
  return width - kCentsFieldWidth * (column == 1 ? 2 : 1);
}

}  // namespace

std::string CentsField(std::int64_t cents) {
  return FormatAmount(std::to_string(cents), 2, kDigits);
}

std::string CentsFigure(std::int64_t cents) {
  std::string s = CentsField(cents);
  s.erase(0, s.find_first_not_of(' '));
  // An amount without a minus ends in a blank where the sign would stand; inside a label that
  // blank would leave a gap.
  if (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string CentsLineText(const std::string& label, int column, std::int64_t cents, int width) {
  std::string text = label;
  const int start = FieldStart(column, width);
  if (static_cast<int>(text.size()) < start) text.append(start - text.size(), ' ');
  return text + CentsField(cents);
}

std::string CentsRuleText(int column, int width) {
  return Spaces(static_cast<std::int16_t>(FieldStart(column, width))) +
         RepeatChar(kSingleRule, kRuleWidth);
}

std::string CentsTotalRuleText(int width) {
  return Spaces(static_cast<std::int16_t>(FieldStart(2, width))) +
         RepeatChar(kDoubleRule, kRuleWidth);
}
