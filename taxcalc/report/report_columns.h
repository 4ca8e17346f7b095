// The three value columns of the tax report. A value is a 12-character
// field: 11 characters of digits with "." between the thousands, then its
// sign ("-" or a blank). The field of column c ends ColumnGap(c) characters
// before the end of the line (44, 28, 12), so on a line of 72 the columns
// are characters 29-40, 45-56 and 61-72.
#pragma once

#include <cstdint>
#include <string>

// The 12-character field of an amount; wider only when it needs more than
// nine digits.
std::string AmountField(std::int64_t value);
// An amount as plain digits, as the report writes a multiplier or a
// percentage inside a label.
std::string PlainDigits(std::int64_t value);
// A per-mille rate as a percentage with one decimal and the sign place:
// 50 -> "5,0 ", 5 -> "0,5 ".
std::string RateField(std::int64_t perMille);

// Label filled with blanks to where the field of column c begins (nothing
// added when the label is longer), then the field.
std::string ValueLineText(const std::string& label, int column, std::int64_t value,
                          int width);
// A value line whose sub-total is carried on: after the field of v1 in
// column c, " -> " and the field of v2, which lands exactly in column c + 1.
std::string CarryLineText(const std::string& label, int column, std::int64_t v1,
                          std::int64_t v2, int width);
// A single rule under the digits of column c.
std::string SumRuleText(int column, int width);
// A double rule under the digits of column 3.
std::string TotalRuleText(int width);

// Characters from the end of the field of column c to the end of the line.
int ColumnGap(int column);
