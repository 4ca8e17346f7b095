#include "multipliers/table_records.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// A file that hands out a few bytes per read puts every boundary of a piece
// inside a character, a CR LF and a doubled quote: read piece by piece, the
// records are those of the whole text.
TEST(TableRecordsTest, ReadPieceByPieceAsSplitWhole) {
  struct TTrickle : TTableBytes {
    explicit TTrickle(std::string b) : bytes(std::move(b)) {}
    long ReadAt(std::uint64_t pos, char* buf, std::size_t size) override {
      if (pos >= bytes.size()) return 0;
      const std::size_t n = std::min<std::size_t>({size, bytes.size() - pos, 1 + pos % 3});
      std::copy_n(bytes.data() + pos, n, buf);
      return static_cast<long>(n);
    }
    std::string bytes;
  };
  const std::string utf8 =
      "Gemeinde;\"Sch\xC3\xBCssel \"\"A\"\"\"\r\n\xE2\x82\xAC;\"a\r\nb\"\r\n\xF0\x9F\x98\x80;x\ry\n";
  std::string utf16 = "\xFF\xFE";
  for (const char32_t c : DecodeTableText(utf8).text) {
    if (c > 0xFFFF) {
      utf16 += "\x3D\xD8\x00\xDE";  // the pair of U+1F600
    } else {
      utf16.push_back(static_cast<char>(c & 0xFF));
      utf16.push_back(static_cast<char>(c >> 8));
    }
  }
  for (const std::string& bytes : {utf8, utf16, std::string("K\xF6ln;\"\"\"x\"\r\n\r\nz")}) {
    const std::vector<TTableRecord> whole = SplitTableRecords(DecodeTableText(bytes).text, U';');
    TTrickle source(bytes);
    bool readError = false;
    TTableRecordReader reader(source, FindTableForm(source, readError), U';');
    std::vector<TTableRecord> read;
    TTableRecord r;
    while (reader.Next(r)) read.push_back(r);
    ASSERT_EQ(read.size(), whole.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].line, whole[i].line);
      EXPECT_EQ(read[i].fields, whole[i].fields);
    }
  }
}

// Only the columns asked for keep their text; a quote in one of the others
// still holds its separators.
TEST(TableRecordsTest, OnlyTheColumnsKept) {
  TTableRecordSplitter splitter(U';');
  splitter.KeepOnly({0, 3});
  TTableRecord r;
  std::vector<Fields> got;
  for (const char32_t c : std::u32string(U"1;5\" Zoll;\"a;b\";x;y;z\n2;;;w\n"))
    if (splitter.Put(c, r)) got.push_back(r.fields);
  EXPECT_EQ(got, (std::vector<Fields>{{U"1", U"", U"", U"x"}, {U"2", U"", U"", U"w"}}));
}

}  // namespace
