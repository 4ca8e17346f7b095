/*
 * Pins the column layout of the report on a line of 72 characters: the format of single fields
 * first, then where values, carried sums and rules begin.
 */
#include "taxcalc/report/report_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWidth = 72;

// 0-based first character of the 12-character field of a column.
std::string::size_type FieldStart(int column) { return kWidth - ColumnGap(column); }

// The last character is the sign place, so digits of positive and negative amounts stay aligned.
TEST(ReportColumnsTest, AmountFieldIsTwelveCharactersWithTrailingSign) {
  const struct {
    std::int64_t value;
    const char* field;
  } cases[] = {
      {0, "          0 "},
      {1234, "      1.234 "},
      {-1500, "      1.500-"},
      {999999999, "999.999.999 "},
      // Ten digits do not fit; the field grows rather than lose a digit.
      {1234567890, "1.234.567.890 "},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountField(c.value), c.field) << c.value;
}

TEST(ReportColumnsTest, RatesAsPercentWithOneDecimal) {
  EXPECT_EQ(RateField(50), "5,0 ");
  EXPECT_EQ(RateField(5), "0,5 ");
  EXPECT_EQ(RateField(25), "2,5 ");
}

TEST(ReportColumnsTest, ValuesLandInTheirColumns) {
  // Columns 1, 2, 3 occupy characters 29-40, 45-56, 61-72 (1-based).
  const struct {
    int column;
    std::size_t firstChar;
  } cases[] = {{1, 29}, {2, 45}, {3, 61}};
  for (const auto& c : cases) {
    const std::string line = ValueLineText("Label", c.column, 4711, kWidth);
    // firstChar counts from 1, so the line ends at firstChar + 11: 29 + 11 = 40 for column 1.
    // Nothing may follow the field.
    EXPECT_EQ(line.size(), c.firstChar + 11) << c.column;
    EXPECT_EQ(line.substr(c.firstChar - 1), "      4.711 ") << c.column;
    EXPECT_EQ(line.substr(0, 5), "Label");
    EXPECT_EQ(FieldStart(c.column), c.firstChar - 1);
  }
}

TEST(ReportColumnsTest, ALongLabelPushesTheValueOut) {
  // Column 1 would begin after 28 characters; 30 exceed that, so the field follows the label
  // directly and the label is not cut.
  const std::string label(30, 'x');
  EXPECT_EQ(ValueLineText(label, 1, 1, kWidth), label + "          1 ");
}

TEST(ReportColumnsTest, CarryPutsTheSecondValueIntoTheNextColumn) {
  // Column 3 has no next column to carry into, so the loop stops at 2.
  for (int column = 1; column <= 2; ++column) {
    const std::string line = CarryLineText("Summe", column, 150000, 75000, kWidth);
    // Sixteen characters cover the 12 of the field and the 4 of the arrow; the check after it runs
    // to the end of the line.
    EXPECT_EQ(line.substr(FieldStart(column), 16), "    150.000  -> ") << column;
    EXPECT_EQ(line.substr(FieldStart(column + 1)), "     75.000 ") << column;
  }
}

TEST(ReportColumnsTest, RulesStandUnderTheDigits) {
  for (int column = 1; column <= 3; ++column) {
    const std::string rule = SumRuleText(column, kWidth);
    EXPECT_EQ(rule.find_first_not_of(' '), FieldStart(column)) << column;
    EXPECT_EQ(rule.substr(FieldStart(column)), std::string(11, '\xC4')) << column;
  }
  const std::string total = TotalRuleText(kWidth);
  // 60 blanks and 11 rule characters make 71, leaving the sign place of column 3 without a rule.
  EXPECT_EQ(total, std::string(60, ' ') + std::string(11, '\xCD'));
}

}  // namespace
