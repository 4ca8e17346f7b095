// Amounts between numbers and text in the German layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The German layout of a number given as plain digits in units of 10^-dec
// (an optional leading "-", optional trailing blanks): dots between the
// thousands, a comma before the dec decimals, right-aligned in a field as
// wide as width digits with their dots and comma, and the sign trailing ("-"
// or one blank). "-1500", 0, 6 -> "  1.500-". A longer number is not cut.
std::string FormatAmount(std::string_view s, uint8_t dec, uint8_t width);

// The value of a decimal integer with an optional leading sign (leading
// blanks are skipped). Text that is not one still gives a number, since the
// callers have no error path: the digits up to the first other character
// count, no digits at all (a lone "-", an empty text) give 0, and values
// beyond 32 bits stop at the nearest limit.
int32_t StrToLong(std::string_view s);
// -1 for an empty text, else StrToLong.
int32_t StrToLongOrNone(std::string_view s);
