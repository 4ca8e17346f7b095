/*
 * Checks both directions of the conversion with tables of inputs, mostly edge cases: empty text,
 * lone signs, leading zeros, overlong numbers and the 32-bit limits.
 */
#include "common/number_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberHelpers, FormatAmount) {
  // "12345" with two decimals in width 10 gives "123,45", six characters in a field of 13, hence
  // seven blanks in front and one for the sign. "-0" keeps its minus, since the sign is noted
  // before the zeros are stripped.
  const struct {
    const char* s;
    uint8_t dec, width;
    const char* result;
  } cases[] = {
      {"1234567", 0, 9, "  1.234.567 "},
      {"-1500", 0, 6, "  1.500-"},
      {"0", 0, 6, "      0 "},
      {"", 0, 6, "      0 "},
      {"12345", 2, 10, "       123,45 "},
      {"5", 2, 4, " 0,05 "},
      {"000123", 0, 6, "    123 "},
      {"1234567", 0, 6, "1.234.567 "},  // longer than the field: not cut
      {"-0", 0, 6, "      0-"},
      {"123   ", 0, 3, "123 "},        // trailing blanks of an input field
      {"-123456789", 2, 10, " 1.234.567,89-"},
      {"1000", 0, 0, "1.000 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatAmount(c.s, c.dec, c.width), c.result)
        << '"' << c.s << "\" " << int(c.dec) << ' ' << int(c.width);
}

TEST(NumberHelpers, StrToLongGivesANumberForAnyText) {
  const struct {
    const char* s;
    int32_t value;
  } cases[] = {
      {"0", 0},           {"123", 123},       {"-45", -45},     {"+7", 7},
      {"  12", 12},       {"", 0},            {"-", 0},         {"abc", 0},
      {"12a3", 12},       {"12 ", 12},        {"2147483647", 2147483647},
      {"2147483648", 2147483647},             {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToLong(c.s), c.value) << '"' << c.s << '"';
}

TEST(NumberHelpers, StrToLongOrNone) {
  EXPECT_EQ(StrToLongOrNone(""), -1);
  EXPECT_EQ(StrToLongOrNone("410"), 410);
  // A lone minus is not empty, so it goes through StrToLong and gives 0.
  EXPECT_EQ(StrToLongOrNone("-"), 0);
}

}  // namespace
