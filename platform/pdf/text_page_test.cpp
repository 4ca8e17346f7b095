#include "platform/pdf/text_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/control_filter.h"

namespace pdf {
namespace {

// The pages the bytes make, each as its lines joined by "|".
std::vector<std::string> Pages(const std::string& bytes) {
  std::vector<std::string> pages;
  TextPage page([&](const std::vector<std::string>& lines) {
    std::string joined;
    size_t last = 0;
    for (size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty()) last = i + 1;
    for (size_t i = 0; i < last; ++i) joined += (i ? "|" : "") + lines[i];
    pages.push_back(joined);
  });
  ControlFilter filter;
  for (const char c : bytes) page.Take(filter.Take(static_cast<uint8_t>(c)), static_cast<uint8_t>(c));
  page.End();
  return pages;
}

std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + "\r\n";
  return s;
}

// Every sequence of the sample definitions and the ESC/P and PCL commands
// with binary data: none of their bytes reaches the page.
TEST(ControlFilter, SequencesAndTheirDataLeaveNothingOnThePage) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::string page;
  } cases[] = {
      {"A\x1B@B", "AB"},
      {"\x1Bt\x01\x1B" "6\x1Bx\x01\x1BP\x1BM\x0F\x12X", "X"},        // ESC/P prologue, fonts
      {"\x1B(t\x03\x00\x01\x01\x00X"s, "X"},                         // ESC ( t: table 437
      {"\x1B(-\x03\x00\x01\x01\x01X"s, "X"},                         // ESC ( -: underline
      {"\x1B" "E\x1B" "Ff\x1B-\x01u\x1B-\x00\x1BW\x01w\x1BW\x00"s, "fuw"},
      {"\x1B*\x00\x03\x00" "abcX"s, "X"},                            // 8-dot bit image
      {"\x1B*\x21\x02\x00" "abcdefX"s, "X"},                          // 24-dot: 3 bytes a column
      {"\x1BK\x02\x00" "abX"s, "X"},
      {"\x1B^\x00\x02\x00" "abcdX"s, "X"},                            // 9-pin: 2 bytes a column
      {"\x1B" "C\x00\x0BX\x1B" "CBY"s, "XY"},                          // page length in inches, lines
      {"\x1B" "D\x08\x10\x00X\x1B" "b\x00\x05\x00Y"s, "XY"},           // tab stops
      {"\x1B" "E\x1B(10U\x1B&l8d0L\x1B(s0p16.67h0T\x1B(s3BF\x1B(s0BX", "FX"},  // PCL
      {"\x1B*b3Wxyz\x1B*p100x200YX", "X"},                           // raster data, cursor
      {"\x1B)s16.67HX\x1B&d0DU\x1B&d@V", "XUV"},
      {"\x07\x7F\x01\x1A\x15 \xAB \xC4\xCD", "\x15 \xAB \xC4\xCD"},  // § is printed
  };
  for (const auto& c : cases) {
    const auto pages = Pages(c.bytes);
    ASSERT_EQ(pages.size(), 1u) << c.page;
    EXPECT_EQ(pages[0], c.page);
  }
}

TEST(TextPage, PrintPositionMovesAsOnAPrinter) {
  const struct {
    std::string bytes;
    std::vector<std::string> pages;
  } cases[] = {
      // Struck over: letters stay under blanks and underscores.
      {"Gewinn\rG    _\r______", {"Gewinn"}},
      {"ab\bX\tT\r\nzwei\nd", {"aX      T|zwei|d"}},
      {"oben\r\n\r\n\x0Bunten", {"oben|||unten"}},
      {"eins\x0Czwei\r\n\x0C", {"eins", "zwei"}},
      // A form feed at the top of a fresh sheet makes no empty page, line
      // feeds after the last character none either.
      {"\x0C\x0C" "A\x0C\x0C" "B\r\n\r\n", {"A", "B"}},
      {std::string(300, 'x') + "\r\n", {std::string(TextPage::kMaxColumns, 'x')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pages(c.bytes), c.pages) << c.bytes;
}

TEST(TextPage, FormIsOneReportPageLong) {
  // 73 lines fill a sheet, with or without a form feed behind them.
  EXPECT_EQ(Pages(Lines(73)).size(), 1u);
  EXPECT_EQ(Pages(Lines(73) + "\x0C").size(), 1u);
  EXPECT_EQ(Pages(Lines(73) + "\x0C" + Lines(73) + "\x0C").size(), 2u);
  const auto pages = Pages(Lines(146 + 1));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].substr(0, 3), "L74");
  EXPECT_EQ(pages[2], "L147");
}

}  // namespace
}  // namespace pdf
