// The two value columns of the report under the law from 2008: amounts in
// cents with thousands dots and two decimals, the sign after them, in a
// 19-character field (twelve digits of euros and the cents fit). The field
// of column 1 ends 19 characters before the end of the line, that of column
// 2 at the end, so on a line of 72 the columns are characters 35-53 and
// 54-72.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kCentsFieldWidth = 19;

// The 19-character field; wider only for more than twelve digits of euros.
std::string CentsField(std::int64_t cents);
// The same without the leading blanks, as a figure inside a label.
std::string CentsFigure(std::int64_t cents);
// Label filled with blanks to where the field of column c begins (nothing
// added when the label is longer), then the field.
std::string CentsLineText(const std::string& label, int column, std::int64_t cents, int width);
// A single rule under the figures of column c; a double rule under those of
// column 2.
std::string CentsRuleText(int column, int width);
std::string CentsTotalRuleText(int width);
