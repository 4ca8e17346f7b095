/*
 * Runs RunLaw2008Listing against real files in a temporary program directory. SetUp writes a
 * multiplier file, a company master and a GEWST08.DAT; a test changes inputs_ or the files, calls
 * Run and compares exit code, out_, err_ and what is left on disk. Program directory and report
 * runner are globals, so the fixture sets the one before each test and clears the other after it.
 * The last test compares the built program with the same call made in process.
 */
#include "taxcalc/law2008_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "companies/company_master_rec.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "taxcalc/tarvocalc_for_test.h"
#include "taxlaw/gewst08_file.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;

// A program directory with one company FIRMA (allowance class 1) in
// MUSTERSTADT (multiplier 400) that has only current-law data: the
// textbook's sole trader, EZ 2024.
class Law2008ListingTest : public ::testing::Test {
 protected:
  // The program directory is entered first because the multiplier file is created there. The store
  // is closed again so that the listing under test opens it by itself.
  void SetUp() override {
    store_hooks::ProgramDir = dir_.Dir();
    ASSERT_TRUE(OpenMultiplierStore());
    TMultiplierEntry entry;
    entry.SetMultiplierText("400");
    PutMultiplierEntry(entry, "MUSTERSTADT");
    CloseMultiplierStore();

    TCompanyMasterRec master;
    master.SetShortName("FIRMA");
    master.SetMunicipality("MUSTERSTADT");
    master.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
    dir_.MakeDir("FIRMA.MAN");
    dir_.Write("FIRMA.MAN/FISTAMM.GST",
               Hex("BD 0B") + std::string(master.Bytes().begin(), master.Bytes().end()));
    inputs_ = NewGewSt08Record(2024);
    inputs_.SetProfit(60000);
    inputs_.SetPrepayments(5000);
    WriteInputs();
  }
  // A runner left in the global would reach the next test, where a call without one must be
  // refused, and the one plugged in below refers to a local vector that is gone by then.
  void TearDown() override { Law2008Report = nullptr; }

  void WriteInputs() {
    ASSERT_EQ(WriteGewSt08File(File(), inputs_, true).Status, TGewSt08WriteStatus::Written);
  }
  std::string File() const { return dir_.Path("FIRMA.MAN/GEWST08.DAT"); }

  // The directory goes in front of the arguments, as on the command line, and both streams are
  // emptied so that a test sees the output of its last call alone.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), dir_.Dir());
    out_.str("");
    err_.str("");
    return RunLaw2008Listing(args, out_, err_);
  }
  // The search includes the line break in front of the name, so that Year is not found inside
  // LawYear; the break put before the whole output lets the first line match too.
  std::string Line(const std::string& name) const {
    const std::string all = "\n" + out_.str();
    const auto at = all.find("\n" + name + "=");
    if (at == std::string::npos) return "(none)";
    return all.substr(at + 1, all.find('\n', at + 1) - at - 1);
  }

  dos::TempDirForTest dir_;
  TGewSt08Record inputs_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// The figures follow from one another: 60000 less the allowance of 24500 is 35500, 3.5 percent of
// that is 1242.50, a multiplier of 400 percent makes it 4970.00, and less the 5000 paid in advance
// -30.00 remains.
TEST_F(Law2008ListingTest, ListsEveryLineInOrder) {
  ASSERT_EQ(Run({"FIRMA", "--law", "2008"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "Year=2024\nLawYear=2020\nAllowanceClass=1\nMultiplierUsed=400\n"
            "FinancingSum=0.00\nFinancingAllowance=200000.00\nFinancingAddition=0.00\n"
            "Additions=0.00\nPropertyReduction=0.00\nReductions=0.00\nEarnings=60000.00\n"
            "LossUsed=0.00\nEarningsAfterLoss=60000.00\nEarningsRounded=60000.00\n"
            "Allowance=24500.00\nTaxableEarnings=35500.00\nBaseAmount=1242.50\n"
            "TradeTax=4970.00\nSettlement=-30.00\nCredit35=4970.00\nLossCarriedForward=0.00\n");
  EXPECT_EQ(err_.str(), "");
  // Only read: TARVOPG.DAT is neither needed nor made, nothing is written.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("FIRMA.MAN/TARVOPG.DAT")));
}

TEST_F(Law2008ListingTest, NotesOnErrLeaveTheLinesAsTheyAre) {
  const struct {
    const char* what;
    int year;
    std::int64_t override;
    std::int64_t debtCharges;
    bool removeStore;
    const char* line;
    std::string said;
  } cases[] = {
      {"beyond the table", 2027, 0, 0, false, "LawYear=2025",
       "tarvocalc: EZ 2027 lies beyond the law table (Rechtsstand 2026); computed with the law "
       "of EZ 2025\n"},
      {"no multiplier file", 2024, 0, 0, true, "MultiplierUsed=0",
       "tarvocalc: no multiplier for \"MUSTERSTADT\" in HEBESATZ.DAT; computed with multiplier 0\n"},
      {"an override needs no multiplier file", 2024, 380, 0, true, "MultiplierUsed=380", ""},
      {"an amount out of range", 2024, 0, -1, false, "FinancingSum=0.00",
       "tarvocalc: " + dir_.Path("FIRMA.MAN/GEWST08.DAT") +
           ": out of range, counted as 0: DebtCharges\n"},
  };
  // Kept in memory because two cases delete the file; the loop writes it back before each case.
  const std::string store = ReadAll(dir_.Path("HEBESATZ.DAT"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store_test::WriteAll(dir_.Path("HEBESATZ.DAT"), store);
    if (c.removeStore) std::filesystem::remove(dir_.Path("HEBESATZ.DAT"));
    inputs_.SetYear(c.year);
    inputs_.SetMultiplier(c.override);
    inputs_.SetDebtCharges(c.debtCharges);
    WriteInputs();
    ASSERT_EQ(Run({"FIRMA", "--law", "2008"}), 0);
    const std::string line = c.line;
    EXPECT_EQ(Line(line.substr(0, line.find('='))), line);
    EXPECT_EQ(err_.str(), c.said);
    // Position 0 means that no note got in front of the listing on out.
    EXPECT_EQ(out_.str().find("Year="), 0u);
    EXPECT_EQ(std::filesystem::exists(dir_.Path("HEBESATZ.DAT")), !c.removeStore);  // never made
  }
}

// The name in small letters finds FIRMA as well. The year is asked from DefaultGewSt08Year so that
// the test does not depend on the year it runs in.
TEST_F(Law2008ListingTest, AMissingFileIsEmptyValuesOfLastYear) {
  std::filesystem::remove(File());
  ASSERT_EQ(Run({"firma", "--law", "2008"}), 0) << err_.str();
  EXPECT_EQ(Line("Year"), "Year=" + std::to_string(DefaultGewSt08Year()));
  EXPECT_EQ(Line("TradeTax"), "TradeTax=0.00");
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(Law2008ListingTest, UnreadableFilesAreNamedAndKept) {
  // This copy differs from a good file in one byte, so length and file mark pass and the version
  // is what gets refused.
  std::string otherVersion = ReadAll(File());
  otherVersion[4] = 9;
  const struct {
    std::string bytes;
    const char* said;
  } cases[] = {
      {"GS08", " is not 256 bytes long\n"},
      {std::string(256, ' '), " is not a GEWST08.DAT file\n"},
      {otherVersion, " is of another version\n"},
  };
  for (const auto& c : cases) {
    store_test::WriteAll(File(), c.bytes);
    EXPECT_EQ(Run({"FIRMA", "--law", "2008"}), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "tarvocalc: " + File() + c.said);
    EXPECT_EQ(ReadAll(File()), c.bytes);
  }
  EXPECT_EQ(Run({"NIEMAND", "--law", "2008"}), 2);
  EXPECT_NE(err_.str().find("no readable company NIEMAND"), std::string::npos);
  // GEWST08.DAT still holds the last refused bytes here, so the message shows that a damaged
  // multiplier file is reported even then.
  store_test::WriteAll(dir_.Path("HEBESATZ.DAT"), "Hebesaetze 1991\r\n");
  EXPECT_EQ(Run({"FIRMA", "--law", "2008"}), 2);
  EXPECT_NE(err_.str().find("HEBESATZ.DAT (damaged or not readable)"), std::string::npos);
}

TEST_F(Law2008ListingTest, WrongCallsHelpAndTheReportForms) {
  const std::vector<std::string> wrong[] = {
      {"FIRMA", "--law"},          {"FIRMA", "--law", "2009"},
      {"FIRMA", "--law", "2008", "--method", "1"},
      {"FIRMA", "--law", "2008", "--iteration", "0"},
      {"FIRMA", "--law", "2008", "--address", "1"},
      {"--all", "--law", "2008"},  {"FIRMA", "--all", "--report", "--law", "2008"},
      {"FIR MA", "--law", "2008"}, {"FIRMA", "--law", "2008", "--colour"},
      // No report runner plugged in.
      {"FIRMA", "--law", "2008", "--report"},
  };
  // This loop has to come before a runner is plugged in, since the last call in the list is well
  // formed and fails for want of one.
  for (const auto& args : wrong) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str(), "");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_EQ(Run({"--help", "--law", "2008"}), 0);
  EXPECT_NE(out_.str().find("--law 2008"), std::string::npos);

  // The report forms reach the runner with the directory entered.
  std::vector<TLaw2008Call> calls;
  Law2008Report = [&](const TLaw2008Call& call, std::ostream& out, std::ostream&) {
    calls.push_back(call);
    out << "report";
    return 0;
  };
  EXPECT_EQ(Run({"FIRMA", "--law", "2008", "--report", "--address", "2"}), 0);
  EXPECT_EQ(Run({"--all", "--report", "--law", "2008"}), 0);
  EXPECT_EQ(out_.str(), "report");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ShortName, "FIRMA");
  EXPECT_EQ(calls[0].Words.Address, 2);
  EXPECT_TRUE(calls[0].Report);
  EXPECT_TRUE(calls[1].All);
  EXPECT_EQ(calls[1].ProgramDir, dir_.Dir());
  EXPECT_EQ(store_hooks::ProgramDir, dir_.Dir());
}

TEST_F(Law2008ListingTest, TheProgramGivesTheSameLinesAndExitCodes) {
  const std::string program = tarvocalc_test::Program();
  if (program.empty()) GTEST_SKIP() << "tarvocalc not built";
  // The call in process fills out_, the expected text for the program below.
  ASSERT_EQ(Run({"FIRMA", "--law", "2008"}), 0);
  const auto run = [&](const std::string& args, std::string& output) {
    return tarvocalc_test::Run(program, dir_.Dir(), args, output);
  };
  std::string output;
  EXPECT_EQ(run("FIRMA --law 2008", output), 0);
  EXPECT_EQ(output, out_.str());
  EXPECT_EQ(run("NIEMAND --law 2008", output), 2);
  EXPECT_EQ(output, "");
}

}  // namespace
