#include "taxcalc/report/tax_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/tv/test_bytes.h"
#include "taxcalc/report/report_columns.h"
#include "taxcalc/report/tax_report_test_support.h"

namespace {

using tax_report_test::Company;
using tax_report_test::Lines;

std::string T(int key) { return store_hooks::TextOf(key); }

class TaxReportTest : public tax_report_test::ProgramDirFixture {
 protected:
  void SetUp() override {
    ProgramDirFixture::SetUp();
    RegisterTaxReport();
  }

  static std::vector<std::string> FileLines() {
    const std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdFile);
    EXPECT_NE(report, nullptr);
    return report ? Lines(report->Buffer->Bytes()) : std::vector<std::string>();
  }

  // The line's position among the report's lines, or -1.
  static int Find(const std::vector<std::string>& lines, const std::string& line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

// Which column the donations go to and which limit lines follow, for the
// three ways the donations can be taken: unchanged, cut by the percentage
// limit, cut by the per-mille limit. The lines must follow one another in
// the order given.
TEST_F(TaxReportTest, DonationsTakeTheirColumnFromTheLimitThatApplies) {
  struct Case {
    const char* name;
    std::int32_t first[3];  // reductions items 9-11
    std::int32_t second;    // item 12
    std::int32_t turnover;  // item 13
    std::vector<std::string> lines;
  };
  const std::string base100000 = AmountField(100000) + " =";
  const Case cases[] = {
      {"unchanged, column 2",
       {0, 500, 0},
       700,
       0,
       {ValueLineText(T(1063), 2, 500, 72), T(1078), ValueLineText(T(1079), 2, 700, 72),
        SumRuleText(2, 72)}},
      {"cut by the percentage limit, the limit carried to column 2",
       {8000, 5000, 0},
       0,
       0,
       {T(1061), ValueLineText(T(1062), 1, 8000, 72), ValueLineText(T(1063), 1, 5000, 72),
        SumRuleText(1, 72), ValueLineText("", 1, 13000, 72), T(1076),
        CarryLineText(T(1077) + base100000, 1, 10000, 10000, 72), SumRuleText(1, 72),
        CarryLineText("", 1, 3000, 3000, 72)}},
      {"cut by the per-mille limit of the turnover",
       {20000, 10000, 0},
       0,
       12500000,
       {ValueLineText(T(1062), 1, 20000, 72), ValueLineText(T(1063), 1, 10000, 72),
        SumRuleText(1, 72), ValueLineText("", 1, 30000, 72), T(1082),
        CarryLineText(T(1083) + AmountField(12500000) + " =", 1, 25000, 25000, 72),
        SumRuleText(2, 72)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Company company = tax_report_test::WorkedExample();
    for (int i = 0; i < 3; ++i) company.earnings.SetReductions(9 + i, c.first[i]);
    company.earnings.SetReductions(12, c.second);
    company.earnings.SetReductions(13, c.turnover);
    Open(company);
    TaxReportOptionsBlock.SetMethod(TTaxComputation::kMethodNone);
    const std::vector<std::string> lines = FileLines();
    int at = Find(lines, c.lines.front());
    ASSERT_GE(at, 0) << c.lines.front();
    for (const std::string& expected : c.lines) EXPECT_EQ(lines[at++], expected);
    if (c.turnover == 0 && c.first[0] == 0) {
      EXPECT_EQ(Find(lines, T(1076)), -1);
    }
  }
}

TEST_F(TaxReportTest, NegativeCapitalItemsCountButAreNotPrinted) {
  Company company = tax_report_test::WorkedExample();
  company.capital.SetCapitalValue(200000);
  company.capital.SetCapitalAdditions(2, -5000);
  company.capital.SetCapitalReductions(1, -3000);
  Open(company);
  const std::vector<std::string> lines = FileLines();
  EXPECT_EQ(Find(lines, T(1152)), -1);
  EXPECT_EQ(Find(lines, T(1200)), -1);
  // 200,000 - 5,000 + 3,000, rounded to thousands.
  EXPECT_GE(Find(lines, ValueLineText(T(1251), 3, 198000, 72)), 0);
  EXPECT_GE(Find(lines, ValueLineText(T(1253), 3, 78000, 72)), 0);
}

TEST_F(TaxReportTest, TheExactMethodShowsTheTaxDeductedAfterTheAddBacks) {
  Company company = tax_report_test::WorkedExample();
  company.earnings.SetProfitAdjustments(5, 2000);
  Open(company);
  TaxReportOptionsBlock.SetMethod(TTaxComputation::kMethodExact);
  const std::vector<std::string> lines = FileLines();
  const int addBack = Find(lines, ValueLineText(T(953), 3, 2000, 72));
  ASSERT_GE(addBack, 0);
  EXPECT_EQ(lines[addBack + 1].substr(0, T(955).size()), T(955));
  // No nine-tenths marker outside the nine-tenths method.
  for (const std::string& line : lines) EXPECT_EQ(line.find(T(1110)), std::string::npos) << line;
}

TEST_F(TaxReportTest, EveryScreenRecordIsOneLineWide) {
  Open(tax_report_test::EveryGroup());
  const std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdScreen);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Width, 72);
  EXPECT_EQ(report->LineCount % 73, 0);
  EXPECT_EQ(report->Buffer->GetSize(), report->LineCount * 72);
  EXPECT_EQ(report->Computation, nullptr);
  // Under the address block: its four lines, an empty line, the rule and
  // another empty line.
  report->SeekLine(7);
  std::string heading = T(1300) + std::string(72 - 15 - T(1300).size(), ' ') + T(1301) + "1";
  heading.resize(72, ' ');
  EXPECT_EQ(report->ReadLine(), heading);
}

// The stored form is the title and the page figures; read back, the report
// is built anew for the screen from the data current at that moment, even
// of another company, and keeps its title.
TEST_F(TaxReportTest, ARestoredReportShowsTheDataOfItsRestoring) {
  Open(tax_report_test::WorkedExample());
  std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdFile);
  ASSERT_NE(report, nullptr);
  TMemoryStream stream;
  stream.Put(report.get());
  const std::string title = T(950) + "BEISPIEL";
  std::string expected = Hex("97 0D") + static_cast<char>(title.size()) + title + Hex("48 49 3F");
  expected += static_cast<char>(report->LineCount & 0xFF);
  expected += static_cast<char>(report->LineCount >> 8);
  EXPECT_EQ(stream.Bytes(), expected);

  Open(tax_report_test::EveryGroup());
  stream.Seek(0);
  const std::unique_ptr<TTaxReport> restored = stream.GetAs<TTaxReport>();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Title, title);
  EXPECT_EQ(restored->Destination, rdScreen);
  EXPECT_EQ(restored->Buffer->GetSize(), restored->LineCount * 72);
  bool profitShown = false;
  restored->SeekLine(0);
  for (int i = 0; i < restored->LineCount; ++i) {
    std::string line = restored->ReadLine();
    profitShown |= line.rfind(ValueLineText(T(952), 3, 250000, 72), 0) == 0;
  }
  EXPECT_TRUE(profitShown);
}

// For the printer: the job header first, named by the title's first 24
// characters, then the prologue (a single CR without a driver file) and the
// lines behind the left margin of the print settings.
TEST_F(TaxReportTest, APrintedReportIsAJobNamedByItsTitle) {
  Open(tax_report_test::WorkedExample());
  const std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdPrinter);
  ASSERT_NE(report, nullptr);
  const std::string bytes = report->Buffer->Bytes();
  EXPECT_EQ(bytes.substr(0, 2), Hex("EE 03"));
  const std::string name = (T(950) + "BEISPIEL").substr(0, 24);
  EXPECT_NE(bytes.find(static_cast<char>(name.size()) + name), std::string::npos);
  const std::string margin(8, ' ');
  EXPECT_NE(bytes.find("\r" + margin + "          Beispiel & Partner KG\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n" + margin + T(1150) + "\r\n"), std::string::npos);
}

// A buffer that cannot take the whole report: no report at all, and the
// program goes on.
class ShortBuffer : public TMemoryStream {
 protected:
  void DoWrite(const uint8_t* buf, uint32_t count) override {
    if (GetPos() + static_cast<int32_t>(count) > 1024)
      Error(stWriteError, 0);
    else
      TMemoryStream::DoWrite(buf, count);
  }
};

TEST_F(TaxReportTest, AReportThatCannotBeBuiltIsNone) {
  Open(tax_report_test::EveryGroup());
  const auto saved = TReport::NewBuffer;
  TReport::NewBuffer = [] { return std::unique_ptr<TMemoryStream>(new ShortBuffer); };
  EXPECT_EQ(TTaxReport::Init(rdFile), nullptr);
  TReport::NewBuffer = [] { return std::unique_ptr<TMemoryStream>(); };
  EXPECT_EQ(TTaxReport::Init(rdScreen), nullptr);
  TReport::NewBuffer = saved;
}

}  // namespace
