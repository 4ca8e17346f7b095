#include "taxcalc/report/tax_report_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "taxcalc/report/tax_report_test_support.h"

namespace {

using tax_report_test::Lines;

std::string GoldenPath(const std::string& name) {
  return std::string(TARVO_SOURCE_DIR) + "/taxcalc/report/testdata/" + name;
}

class TaxReportListingTest : public tax_report_test::ProgramDirFixture {
 protected:
  void SetUp() override {
    ProgramDirFixture::SetUp();
    WriteCompany(tax_report_test::WorkedExample());
    WriteCompany(tax_report_test::EveryGroup());
    // The listing opens the multiplier file itself, read-only.
    CloseMultiplierStore();
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), dir_.Dir());
    std::ostringstream o, e;
    const int rc = RunTaxReportListing(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }

  std::string out, err;
};

// The file form of both sample companies, checked by hand once against
// every condition of the report, byte for byte. TARVO_UPDATE_GOLDEN=1
// writes them anew.
TEST_F(TaxReportListingTest, ReportsMatchTheirGoldenFiles) {
  const struct {
    const char* golden;
    std::vector<std::string> args;
  } cases[] = {
      // The nine-tenths method with its markers and lines; address above.
      {"worked_example_method1_header.txt",
       {"BEISPIEL", "--report", "--method", "1", "--address", "0"}},
      // The exact method, the tax deducted; address below.
      {"every_group_method0_footer.txt", {"ALLES", "--report", "--method", "0", "--address", "1"}},
      // No deduction and no totals; no address.
      {"every_group_method3_none.txt", {"ALLES", "--report", "--method", "3", "--address", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ASSERT_EQ(Run(c.args), 0) << err;
    if (std::getenv("TARVO_UPDATE_GOLDEN")) store_test::WriteAll(GoldenPath(c.golden), out);
    EXPECT_EQ(out, store_test::ReadAll(GoldenPath(c.golden)));
    // Whole pages of 73 lines, each with its CR LF.
    EXPECT_EQ(Lines(out).size() % 73, 0u);
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  }
}

TEST_F(TaxReportListingTest, OptionsComeFromTheSettingsUnlessGiven) {
  ASSERT_EQ(Run({"BEISPIEL", "--report", "--method", "1", "--address", "2"}), 0);
  const std::string given = out;
  TaxReportOptionsBlock.SetMethod(1);
  TaxReportOptionsBlock.SetAddressPosition(2);
  ASSERT_EQ(WriteSettings("BEISPIEL"), 0);
  ASSERT_EQ(Run({"BEISPIEL", "--report"}), 0);
  EXPECT_EQ(out, given);
  // The settings file is only read.
  TaxReportOptionsBlock.SetMethod(3);
  ReadSettings();
  EXPECT_EQ(TaxReportOptionsBlock.Method(), 1);
}

TEST_F(TaxReportListingTest, AllCompaniesFollowOneAnotherAfterAFormFeed) {
  ASSERT_EQ(Run({"ALLES", "--report", "--address", "2"}), 0);
  const std::string alles = out;
  ASSERT_EQ(Run({"BEISPIEL", "--report", "--address", "2"}), 0);
  const std::string beispiel = out;
  ASSERT_EQ(Run({"--all", "--report", "--address", "2"}), 0) << err;
  EXPECT_EQ(out, alles + "\x0C" + beispiel);
}

TEST_F(TaxReportListingTest, AnUnreadableCompanyIsSkippedAndFailsTheRun) {
  ASSERT_EQ(Run({"BEISPIEL", "--report"}), 0);
  const std::string beispiel = out;
  // A company directory without its master file, and one whose tax data
  // file is a directory.
  dir_.MakeDir("LEER.MAN");
  auto broken = tax_report_test::WorkedExample();
  broken.master.SetShortName("KAPUTT");
  WriteCompany(broken);
  std::filesystem::remove(dir_.Path("KAPUTT.MAN/TARVOPG.DAT"));
  dir_.MakeDir("KAPUTT.MAN/TARVOPG.DAT");

  EXPECT_EQ(Run({"--all", "--report"}), 2);
  EXPECT_NE(err.find("KAPUTT"), std::string::npos) << err;
  EXPECT_NE(err.find("LEER"), std::string::npos) << err;
  // ALLES and BEISPIEL are still there, one form feed between them.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x0C'), 1);
  EXPECT_EQ(out.substr(out.size() - beispiel.size()), beispiel);
}

TEST_F(TaxReportListingTest, WrongCallsAreRefused) {
  const std::vector<std::vector<std::string>> calls = {
      {"--report"},                               // neither a company nor --all
      {"BEISPIEL", "--all", "--report"},          // both
      {"BEISPIEL", "--report", "--method"},       // a value missing
      {"BEISPIEL", "--report", "--address", "x"}, // not a number
      {"BEISPIEL", "--report", "--paper", "1"},   // no such option
      {"BEISPIEL", "--report", "--method", "4"},  // beyond the choices
      {"BEISPIEL", "--report", "--iteration", "2"},
      {"BEISPIEL", "--report", "--address", "3"},
      {"NIEMAND", "--report"},                    // no such company
      {"KEIN.NAME", "--report"},                  // not a short name
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.size() > 1 ? call[0] + " " + call[1] : call[0]);
    EXPECT_EQ(Run(call), 2);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(err.empty());
  }
}

TEST_F(TaxReportListingTest, AWordBeyondTheChoicesIsNamedAndHelpIsNoWrongCall) {
  EXPECT_EQ(Run({"BEISPIEL", "--report", "--address", "3"}), 2);
  EXPECT_NE(err.find("--address must be 0, 1 or 2, not 3"), std::string::npos) << err;
  EXPECT_EQ(Run({"BEISPIEL", "--report", "--help"}), 0);
  EXPECT_NE(out.find("usage: tarvocalc"), std::string::npos);
  EXPECT_TRUE(err.empty());
}

// No byte of a typed name can drive the terminal the message goes to.
TEST_F(TaxReportListingTest, ControlBytesOfNamesNeverReachTheConsole) {
  const std::string escDir = dir_.Dir() + "Daten\x1b]0;owned\x07\x1b[2J";
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{escDir, "FIRMA", "--report"},
       "tarvocalc: " + dir_.Dir() + "Daten?]0;owned??[2J is not a directory\n"},
      {{dir_.Dir(), "F\x1b[2J", "--report"}, "tarvocalc: F?[2J is not a company short name\n"},
      {{dir_.Dir(), "FIRMA", "--report", "--method", "\x1b[2J"},
       "tarvocalc: --method must be 0, 1, 2 or 3, not ?[2J\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(RunTaxReportListing(c.args, o, e), 2);
    EXPECT_EQ(e.str().substr(0, c.said.size()), c.said);
    EXPECT_EQ(e.str().find('\x1b'), std::string::npos);
  }
}

TEST_F(TaxReportListingTest, NoTextTableNoReport) {
  std::filesystem::remove(dir_.Path("TARVOPG.RES"));
  EXPECT_EQ(Run({"BEISPIEL", "--report"}), 2);
  EXPECT_NE(err.find("TARVOPG.RES"), std::string::npos);
  EXPECT_TRUE(out.empty());
}

}  // namespace
