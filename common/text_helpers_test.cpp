/*
 * Checks the text helpers, mostly with tables of inputs and expected results; each loop adds an
 * input to the failure message to identify the row.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"

namespace {

TEST(TextHelpers, SpacesAndRepeatChar) {
  // The rows around 255 pin the cap: 256 and 32767 both give 255 blanks, while -3 gives none.
  const struct {
    int16_t n;
    size_t length;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {255, 255}, {256, 255}, {32767, 255}};
  for (const auto& c : cases) EXPECT_EQ(Spaces(c.n), std::string(c.length, ' ')) << c.n;
  EXPECT_EQ(RepeatChar('\xC4', 3), "\xC4\xC4\xC4");
  EXPECT_EQ(RepeatChar('=', 0), "");
}

TEST(TextHelpers, TwoDigits) {
  // 2147483648 does not fit an int, so the smallest value is written as a subtraction.
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {123, "123"}, {-5, "-5"},
               {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

TEST(TextHelpers, RemoveSpacesAndLastPos) {
  std::string s = "  1 234 567  ";
  RemoveSpaces(s);
  EXPECT_EQ(s, "1234567");

  // Positions count from 1 and a doubled backslash is one character, so the last one in the path
  // is at 8.
  const struct {
    char ch;
    const char* s;
    int pos;
  } cases[] = {{'\\', "C:\\PROG\\X.EXE", 8}, {'.', "A.B.C", 4}, {'x', "abc", 0}, {'x', "", 0},
               {'a', "a", 1}};
  for (const auto& c : cases) EXPECT_EQ(LastPos(c.ch, c.s), c.pos) << c.s;
}

TEST(TextHelpers, GermanUpperCase) {
  EXPECT_EQ(UpperCaseDE("Gebühr für Öl"_cp), "GEBÜHR FÜR ÖL"_cp);
  EXPECT_EQ(UpperCaseDE("äöü ÄÖÜ ß é z"_cp), "ÄÖÜ ÄÖÜ ß é Z"_cp);
  EXPECT_EQ(UpCaseDE(static_cast<char>(132)), static_cast<char>(142));
  EXPECT_EQ(UpCaseDE(static_cast<char>(129)), static_cast<char>(154));
  EXPECT_EQ(UpCaseDE(static_cast<char>(148)), static_cast<char>(153));
}

// The places of a message text, in either order; a value that holds a mark
// is put in as it is.
TEST(TextHelpers, FillMarks) {
  // In the third row the text has no %2 of its own, so "x" goes unused and the %2 inside "A%2B"
  // stays.
  const struct {
    const char* text;
    const char* first;
    const char* second;
    const char* filled;
  } cases[] = {{"von %1 bis %2.", "2008", "2099", "von 2008 bis 2099."},
               {"%2 vor %1", "a", "b", "b vor a"},
               {"Mandant %1", "A%2B", "x", "Mandant A%2B"},
               {"ohne", "a", "b", "ohne"}};
  for (const auto& c : cases) EXPECT_EQ(FillMarks(c.text, c.first, c.second), c.filled) << c.text;
}

}  // namespace
