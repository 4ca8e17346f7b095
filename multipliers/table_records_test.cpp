/*
 * Splits short texts and compares the start line and the fields of each record, from plain rows
 * down to a quote that is never closed.
 */
#include "multipliers/table_records.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::u32string>;

TEST(TableRecordsTest, FieldsQuotesAndLineEnds) {
  const struct {
    const char* what;
    std::u32string text;
    char32_t sep;
    std::vector<std::pair<int, Fields>> records;
  } cases[] = {
      {"plain", U"a;b;c\nd;e;f\n", U';', {{1, {U"a", U"b", U"c"}}, {2, {U"d", U"e", U"f"}}}},
      {"CR LF, no end", U"a,b\r\nc,d", U',', {{1, {U"a", U"b"}}, {2, {U"c", U"d"}}}},
      {"CR alone", U"a\tb\rc\td\r", U'\t', {{1, {U"a", U"b"}}, {2, {U"c", U"d"}}}},
      {"empty fields", U";;\n", U';', {{1, {U"", U"", U""}}}},
      {"empty line", U"a\n\nb\n", U';', {{1, {U"a"}}, {2, {U""}}, {3, {U"b"}}}},
      {"separator in quotes", U"1;\"Halle (Saale); Stadt\";400\n", U';',
       {{1, {U"1", U"Halle (Saale); Stadt", U"400"}}}},
      {"doubled quote", U"\"Der \"\"Ort\"\"\",x\n", U',', {{1, {U"Der \"Ort\"", U"x"}}}},
      {"blank before the quote", U"1, \"a,b\"\n", U',', {{1, {U"1", U"a,b"}}}},
      {"quote inside a field", U"5\" Zoll;x\n", U';', {{1, {U"5\" Zoll", U"x"}}}},
      // A line break inside quotes: the next record starts two lines on.
      {"line break in quotes", U"\"Ober-\r\ndorf\";1\nZ;2\n", U';',
       {{1, {U"Ober-\ndorf", U"1"}}, {3, {U"Z", U"2"}}}},
      {"unterminated quote", U"\"a;b\n", U';', {{1, {U"a;b\n"}}}},
  };
  for (const auto& c : cases) {
    const std::vector<TTableRecord> got = SplitTableRecords(c.text, c.sep);
    // Must stop the test on a wrong count, because the loop below indexes c.records by the size of
    // got.
    ASSERT_EQ(got.size(), c.records.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].line, c.records[i].first) << c.what << " " << i;
      EXPECT_EQ(got[i].fields, c.records[i].second) << c.what << " " << i;
    }
  }
}

}  // namespace
