/*
 * Builds small reports from a list of lines and compares their buffers byte by byte for the three
 * destinations: screen, file and printer. Each test first sets the global report_test::body,
 * because Init runs the whole build and reads it there. The page arithmetic is the same
 * throughout: 73 records to a page, of which up to 64 carry body lines and the rest are filling.
 * The printer tests also write into the global print settings, which their fixture saves and
 * restores. The last tests cover storing, rebuilding and builds that run out of room.
 */
#include "reports/report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tv/resource_file.h"
#include "printing/driver_file.h"
#include "printing/print_job_header.h"
#include "printing/print_settings.h"
#include "printing/printer_driver.h"
#include "reports/report_test_support.h"

namespace {

using report_test::Body;
using report_test::Lines;
using report_test::TLinesReport;

// Record n of a screen report.
std::string Record(TReport& r, int n) {
  // ReadLine continues from the position SeekLine set, so the two calls belong together.
  r.SeekLine(n);
  return r.ReadLine();
}

// Both numbers count records from the start of the report, filling included: the 65th line opens
// page 2 and is therefore record 73, not 64.
struct PagingCase {
  const char* what;
  std::vector<Body::value_type> body;
  int lineCount;
  int lastLineRecord;  // where the last body line landed
};

// The cases fit one rule: a line starts a new page when the lines already on the page plus its
// keep exceed 63. 60 + 4 breaks, 59 + 4 does not, and 64 + 0 sends the 65th line to page 2. An
// empty page is never left, so a keep of 80 still lands on record 0.
TEST(ReportPaging, PagesFillToSeventyThreeAndKeepTogetherBreaksEarly) {
  const auto keepAt = [](int before, uint8_t keep) {
    Body b = Lines(before);
    b.emplace_back("KEPT", keep);
    return b;
  };
  const PagingCase cases[] = {
      {"64 lines fill one page", Lines(64), 73, 63},
      {"the 65th line starts page 2", Lines(65), 146, 73},
      {"keep 4 at line 60 ends the page", keepAt(60, 4), 146, 73},
      {"keep 4 at line 59 still fits", keepAt(59, 4), 73, 59},
      {"keep 63 on an empty page", keepAt(0, 63), 73, 0},
      {"more to keep than a page holds", keepAt(0, 80), 73, 0},
      {"... and after a page", keepAt(64, 80), 146, 73},
      {"three pages", Lines(129), 219, 146},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    report_test::body = c.body;
    auto r = TLinesReport::Init(rdScreen, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->LineCount, c.lineCount);
    EXPECT_EQ(r->LineCount % 73, 0);
    EXPECT_EQ(r->Buffer->GetSize(), r->LineCount * 10);
    EXPECT_EQ(r->PageNumber, c.lineCount / 73);
    EXPECT_FALSE(r->PageOpen);
    std::string last = c.body.back().first;
    // Screen records are padded with blanks to the width of 10, so the expected text has to be
    // padded too.
    last.resize(10, ' ');
    EXPECT_EQ(Record(*r, c.lastLineRecord), last);
  }
}

// Without a line no page is opened, so there is no filling either.
TEST(ReportPaging, NoLinesNoPages) {
  report_test::body = {};
  auto r = TLinesReport::Init(rdScreen, 72);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->LineCount, 0);
  EXPECT_EQ(r->PageNumber, 0);
  EXPECT_EQ(r->Buffer->GetSize(), 0);
}

TEST(ReportForms, EveryScreenRecordIsExactlyWidthFileAndPrinterKeepTheLine) {
  const std::string longer(90, 'x');
  const std::string huge(300, 'y');
  report_test::body = {{"kurz", 0}, {longer, 0}, {huge, 0}, {"danach", 0}};

  auto screen = TLinesReport::Init(rdScreen, 72);
  ASSERT_TRUE(screen);
  // Four lines still give a full page, 73 records of 72 bytes each.
  EXPECT_EQ(screen->Buffer->GetSize(), 73 * 72);
  EXPECT_EQ(Record(*screen, 0), "kurz" + std::string(68, ' '));
  EXPECT_EQ(Record(*screen, 1), std::string(72, 'x'));
  EXPECT_EQ(Record(*screen, 2), std::string(72, 'y'));
  EXPECT_EQ(Record(*screen, 3), "danach" + std::string(66, ' '));

  auto file = TLinesReport::Init(rdFile, 72);
  ASSERT_TRUE(file);
  const std::string bytes = file->Buffer->Bytes();
  // A file line ignores the width of 72, so the 90 characters stay whole, but it ends after 255
  // characters: 300 become 255, and the line end follows.
  std::string expected = "kurz\r\n" + longer + "\r\n" + std::string(255, 'y') + "\r\ndanach\r\n";
  for (int i = 4; i < 73; ++i) expected += "\r\n";
  EXPECT_EQ(bytes, expected);
}

// The print settings of one test, restored afterwards.
class PrinterReport : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = PrintSettings; }
  void TearDown() override { PrintSettings = saved_; }

  // Writes a length byte, then the text, then zeros up to max, so that nothing of a longer earlier
  // value remains. The length is stored as given, so text must not be longer than max.
  static void Text(std::size_t offset, std::size_t max, const std::string& text) {
    PrintSettings.Bytes()[offset] = static_cast<uint8_t>(text.size());
    for (std::size_t i = 0; i < max; ++i)
      PrintSettings.Bytes()[offset + 1 + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
  }
  static void Set(std::size_t offset, const std::string& text) { Text(offset, 3, text); }
  static void Pages(const std::string& from, const std::string& to) {
    Set(TPrintSettingsRec::kFromPageOffset, from);
    Set(TPrintSettingsRec::kToPageOffset, to);
  }
  static void Margin(const std::string& m) { Set(TPrintSettingsRec::kLeftMarginOffset, m); }
  static void Copies(const std::string& c) { Set(TPrintSettingsRec::kCopiesTextOffset, c); }

  // The lines of a three-page report between the job header and the
  // prologue's CR: page n holds lines 64(n-1)+1 ... and its filling.
  static std::string PrintedPages(int from, int to, const std::string& margin) {
    std::string out;
    for (int page = from; page <= to; ++page) {
      for (int i = 0; i < 73; ++i) {
        const int line = (page - 1) * 64 + i + 1;
        const bool filled = i < 64 && line <= 129;
        // The margin also goes before the empty filling lines.
        out += margin + (filled ? report_test::LineText(line) : std::string()) + "\r\n";
      }
    }
    return out;
  }

  TPrintSettingsRec saved_;
};

TEST_F(PrinterReport, JobHeaderPrologueRangeMarginAndEpilogueInThatOrder) {
  Pages("2", "2");
  Margin("3");
  Copies("2");
  PrintSettings.SetPort(1);
  PrintSettings.SetFeed(0);
  report_test::body = Lines(129);
  auto r = TLinesReport::Init(rdPrinter, 72, "Hebesatz-Liste der Gemeinden 1991");
  ASSERT_TRUE(r);
  // Pages outside the range are still counted, though only page 2 reaches the buffer.
  EXPECT_EQ(r->LineCount, 3 * 73);
  // Port 1, copies 2 and feed 0 appear as 16-bit values, low byte first. The 18 is the name length
  // 24, which cuts the title after "Gemei".
  const std::string header = Hex(
      "EE 03  01 00  02 00  00 00"
      "18 48 65 62 65 73 61 74 7A 2D 4C 69 73 74 65 20 64 65 72 20 47 65 6D 65 69");
  // Unknown driver: the prologue is a lone CR, the epilogue empty.
  EXPECT_EQ(ToHex(r->Buffer->Bytes()),
            ToHex(header + "\r" + PrintedPages(2, 2, "   ")));
}

TEST_F(PrinterReport, TheDriverOfThePrintSettingsWrapsTheBody) {
  RegisterPrinterDriver();
  DriverFile = std::make_unique<TResourceFile>(std::make_unique<TMemoryStream>());
  TPrinterDriver driver;
  // Sequences are given as decimal numbers and come out as bytes: 27 64 is 1B 40, 27 120 48 is 1B
  // 78 30, and 12 is 0C.
  driver.Rec.SetSequence(dsInit, "27 64");
  driver.Rec.SetSequence(dsExit, "12");
  driver.Rec.SetSequence(dsNlqOff, "27 120 48");
  // The key in the driver file is the name that the print settings must hold to find this driver.
  DriverFile->Put(&driver, "NADEL 9");
  Pages("", "");
  Margin("");
  report_test::body = Lines(1);
  struct {
    const char* driverName;
    const char* prologue;
    const char* epilogue;
  } cases[] = {
      // Init, NLQ off for the draft font, the draft font's own bytes (NLQ
      // off again), CR.
      {"NADEL 9", "1B 40 1B 78 30 1B 78 30 0D", "0C"},
      {"LASER", "0D", ""},  // not in the driver file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driverName);
    Text(TPrintSettingsRec::kDriverNameOffset, TPrintSettingsRec::kDriverNameMax, c.driverName);
    Text(TPrintSettingsRec::kFontNameOffset, TPrintSettingsRec::kFontNameMax,
         std::string(kDraftFontName));
    auto r = TLinesReport::Init(rdPrinter, 72);
    ASSERT_TRUE(r);
    std::string expected = Hex(c.prologue) + "L001\r\n";
    for (int i = 1; i < 73; ++i) expected += "\r\n";
    EXPECT_EQ(ToHex(r->Buffer->Bytes().substr(kJobHeaderSize)), ToHex(expected + Hex(c.epilogue)));
  }
  // TearDown restores the print settings only, and the other printer tests expect the lone CR of a
  // missing driver.
  DriverFile.reset();
}

TEST_F(PrinterReport, PageRangeTable) {
  report_test::body = Lines(129);
  struct {
    const char* from;
    const char* to;
    int first, last;
  } cases[] = {
      {"", "", 1, 3},       // empty fields: no limit on either side
      {"2", "", 2, 3},      // empty upper limit
      {"", "1", 1, 1},
      {"3", "999", 3, 3},
      {"4", "9", 1, 0},     // nothing in range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    Pages(c.from, c.to);
    Margin("");
    auto r = TLinesReport::Init(rdPrinter, 72);
    ASSERT_TRUE(r);
    const std::string bytes = r->Buffer->Bytes();
    // With nothing in range, first 1 and last 0 make PrintedPages return an empty string, so the
    // job body is just the prologue's CR.
    EXPECT_EQ(bytes.substr(kJobHeaderSize), "\r" + PrintedPages(c.first, c.last, ""));
  }
}

TEST_F(PrinterReport, CopiesOfTheJobHeader) {
  report_test::body = Lines(1);
  for (auto [text, copies] : {std::pair{"", 1}, {"0", 0}, {"3", 3}}) {
    SCOPED_TRACE(text);
    Copies(text);
    auto r = TLinesReport::Init(rdPrinter, 72);
    ASSERT_TRUE(r);
    // Byte 4 is the low byte of the copies, after two leading bytes and the two of the port. An
    // empty field counts as one copy, while a written 0 stays 0.
    EXPECT_EQ(static_cast<uint8_t>(r->Buffer->Bytes()[4]), copies);
  }
}

TEST_F(PrinterReport, AnOverlongLineIsCutInItsTextAndKeepsItsLineEnd) {
  Pages("", "");
  Margin("10");
  report_test::body = {{std::string(300, 'z'), 0}, {"next", 0}};
  auto r = TLinesReport::Init(rdPrinter, 72);
  ASSERT_TRUE(r);
  // Skips the 33 bytes of the job header (8, the length byte and 24 for the name) and the CR of
  // the prologue.
  const std::string bytes = r->Buffer->Bytes().substr(34);
  // The margin counts towards the 255 characters: 10 blanks leave 245 for the text, and CR LF
  // brings the line to 257 bytes, where the next one starts.
  EXPECT_EQ(bytes.substr(0, 257), std::string(10, ' ') + std::string(245, 'z') + "\r\n");
  EXPECT_EQ(bytes.substr(257, 16), std::string(10, ' ') + "next\r\n");
}

TEST(ReportStream, StoredFormAndRebuildFromTheDataOfTheMoment) {
  report_test::RegisterLinesReport();
  report_test::body = {{"alt", 0}};
  auto r = TLinesReport::Init(rdFile, 72, "Liste");
  ASSERT_TRUE(r);
  TMemoryStream s;
  s.Put(r.get());
  // The test's type id, title, width, page length, body limit, lines.
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(Hex("77 05  05 4C 69 73 74 65  48 49 3F  49 00")));

  // The stream holds no body lines, so changing the body before reading shows where the new report
  // gets them: 65 lines give two pages, 146 records, instead of the stored 73.
  report_test::body = Lines(65);
  s.Seek(0);
  auto back = s.GetAs<TLinesReport>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Title, "Liste");
  // The destination is not stored either: a report built for a file comes back as a screen report.
  EXPECT_EQ(back->Destination, rdScreen);
  EXPECT_EQ(back->Width, 72);
  EXPECT_EQ(back->LineCount, 146);
  EXPECT_EQ(back->Buffer->GetSize(), 146 * 72);
}

TEST(ReportFailure, ABufferThatCannotBeMadeOrGrowFailsTheBuild) {
  report_test::body = Lines(100);
  const TStreamErrorProc before = StreamError;
  {
    report_test::BufferLimit limit(-1);  // cannot be made
    EXPECT_FALSE(TLinesReport::Init(rdScreen, 72));
  }
  {
    // 100 lines need more than that in either form: 7200 bytes as screen records of 72, and at
    // least 600 in a file at 6 bytes a line.
    report_test::BufferLimit limit(512);  // cannot grow beyond half a KB
    EXPECT_FALSE(TLinesReport::Init(rdScreen, 72));
    EXPECT_FALSE(TLinesReport::Init(rdFile, 72));
    EXPECT_FALSE(TLinesReport::Init(rdPrinter, 72));
  }
  // More lines than the 16-bit line count holds.
  report_test::body = Lines(66000);
  // 66000 lines alone pass 65535, even before the filling is counted.
  EXPECT_FALSE(TLinesReport::Init(rdFile, 1));
  report_test::body = Lines(100);
  // The stream error reporting is back as it was.
  EXPECT_EQ(StreamError, before);
  // With the limits gone the same body builds again, so a failed build leaves nothing behind that
  // blocks the next.
  EXPECT_TRUE(TLinesReport::Init(rdScreen, 72));
}

}  // namespace
