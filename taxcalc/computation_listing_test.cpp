/*
 * Runs the listing in-process against a temporary program directory and compares exit code,
 * standard output and messages. The fixture writes a small but complete set of files, and a test
 * changes or removes one of them before calling Run. Files on disk are the input, so a changed
 * record takes effect only after WriteCompany or WriteSettings. The last test compares the built
 * program with the in-process result.
 */
#include "taxcalc/computation_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "companies/company_master_rec.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/resource_file.h"
#include "platform/dos/temp_dir_for_test.h"
#include "taxcalc/tarvocalc_for_test.h"
#include "taxinput/capital_record.h"
#include "taxinput/earnings_record.h"

namespace {

using store_test::Hex;

// Built from iterators, so zero bytes inside a record do not cut the string short.
std::string Bytes(const auto& record) {
  return std::string(record.Bytes().begin(), record.Bytes().end());
}

// A program directory with one company FIRMA in MUSTERSTADT (multiplier 400).
class ComputationListingTest : public ::testing::Test {
 protected:
  // The hook has to point at the temporary directory before the store is opened, as HEBESATZ.DAT
  // is created there. The store is closed again because each run opens it itself.
  void SetUp() override {
    store_hooks::ProgramDir = dir_.Dir();
    ASSERT_TRUE(OpenMultiplierStore());
    TMultiplierEntry entry;
    entry.SetMultiplierText("400");
    PutMultiplierEntry(entry, "MUSTERSTADT");
    CloseMultiplierStore();

    master_.SetShortName("FIRMA");
    master_.SetMunicipality("MUSTERSTADT");
    master_.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
    earnings_.SetProfit(100000);
    std::filesystem::create_directory(dir_.Path("FIRMA.MAN"));
    WriteCompany();
    WriteSettings(1, 0);
  }

  // The master file is two leading bytes followed by the record; the tax data file is the earnings
  // record with the capital record directly behind it. Call this again after changing a record.
  void WriteCompany() {
    dir_.Write("FIRMA.MAN/FISTAMM.GST", Hex("BD 0B") + Bytes(master_));
    dir_.Write("FIRMA.MAN/TARVOPG.DAT", Bytes(earnings_) + Bytes(capital_));
  }

  // TARVOPG.CFG naming another company, with the given method and iteration
  // words of the tax report options.
  void WriteSettings(std::uint16_t method, std::uint16_t iteration) {
    // The name is stored with its length byte in front, 5 for ANDER. Of each option word one byte
    // is written and the other stays zero, so the values must fit in one byte.
    std::string cfg(476, '\0');
    cfg.replace(0, 6, Hex("05 41 4E 44 45 52"));  // "ANDER"
    cfg[464] = static_cast<char>(method);
    cfg[470] = static_cast<char>(iteration);
    dir_.Write("TARVOPG.CFG", cfg);
  }

  // Puts the program directory in front, so an empty list becomes a call with one argument. Both
  // streams are emptied first, so the checks see this run alone.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), dir_.Dir());
    out_.str("");
    err_.str("");
    return RunComputationListing(args, out_, err_);
  }

  dos::TempDirForTest dir_;
  TCompanyMasterRec master_;
  TEarningsRecord earnings_;
  TCapitalRecord capital_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// The earnings figures can be followed by hand: 100000 less the allowance of 48000 leaves 52000.
// The first 24000 at 10 per mille give 240, the next 24000 at 20 give 480 and the last 4000 at 30
// give 120, together 840. At a multiplier of 400 percent that is a tax of 3360, of which nine
// tenths are 3024.
TEST_F(ComputationListingTest, ListsEveryFigureInFieldOrder) {
  ASSERT_EQ(Run({"FIRMA"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "Method=1\nDebtAllowance=0\nDebtExcessHalf=0\nCapitalAdditionsTotal=0\n"
            "CapitalReductionsTotal=0\nCapitalAdjusted=0\nCapitalRounded=0\nCapitalAllowance=0\n"
            "TaxableCapital=0\nCapitalBaseAmount=0\nCapitalTax=0\nInterestHalf=0\n"
            "RealEstateReduction=0\nTaxAsExpense=0\nAdjustedProfit=100000\nDonationsFirst=0\n"
            "DonationsFirstAllowed=0\nDonationLimit=10000\nDonationsFirstExcess=0\n"
            "DonationsSecondAllowed=0\nDonationsSecondClaimed=0\nDonationsAll=0\n"
            "DonationsPerMilleAllowed=-1\nProfitAdjustmentsTotal=0\nAdditionsTotal=0\n"
            "ReductionsTotal=0\nRemainingPayment=3024\nEarningsBeforeRounding=100000\n"
            "EarningsRounded=100000\nEarningsAllowance=48000\nEarningsAllowanceUsed=48000\n"
            "TaxableEarnings=52000\nRates1=10\nRates2=20\nRates3=30\nRates4=40\nRates5=50\n"
            "Bands1=240\nBands2=480\nBands3=120\nBands4=0\nBands5=0\nEarningsBaseAmount=840\n"
            "EarningsTax=3360\nTotalTax=3360\nNineTenthsTax=3024\nMultiplier=400\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ComputationListingTest, OptionWordsFromSettingsOrArguments) {
  // Without deduction 58500 - 48000 = 10500 gives 105 and a tax of 420. Deducting 420 leaves
  // 58080, rounded down to 58000, and a tax of 400; deducting 400 leaves 58100 and a tax of 404;
  // deducting 404 leads back to 400. Even passes therefore end at 400 and odd ones at 404, so the
  // total shows whether 20 or 19 passes were made.
  earnings_.SetProfit(58500);  // the exact method alternates between 400 and 404
  WriteCompany();
  const struct {
    std::uint16_t cfgMethod, cfgIteration;
    std::vector<std::string> args;
    const char* method;
    const char* total;
  } cases[] = {
      {0, 0, {"FIRMA"}, "Method=0\n", "TotalTax=400\n"},
      {0, 1, {"FIRMA"}, "Method=0\n", "TotalTax=404\n"},
      {0, 1, {"FIRMA", "--iteration", "0"}, "Method=0\n", "TotalTax=400\n"},
      {3, 0, {"FIRMA", "--method", "0", "--iteration", "1"}, "Method=0\n", "TotalTax=404\n"},
      {0, 0, {"FIRMA", "--method", "3"}, "Method=3\n", "TotalTax=420\n"},
  };
  // The settings are rewritten for each case, so a total that differs from what the stored words
  // give must come from the arguments.
  for (const auto& c : cases) {
    WriteSettings(c.cfgMethod, c.cfgIteration);
    ASSERT_EQ(Run(c.args), 0) << err_.str();
    EXPECT_NE(out_.str().find(c.method), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find(c.total), std::string::npos) << out_.str();
  }
}

TEST_F(ComputationListingTest, MissingFilesAndWrongCalls) {
  EXPECT_EQ(Run({"NIEMAND"}), 2);
  EXPECT_NE(err_.str().find("NIEMAND"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");

  // The empty list leaves only the program directory. The others miss a value, give one that is no
  // number or out of range, use an unknown option or put a space in the short name.
  const std::vector<std::string> wrong[] = {
      {}, {"FIRMA", "--method"}, {"FIRMA", "--method", "x"}, {"FIRMA", "--colour", "1"},
      {"FIR MA"}, {"FIRMA", "--method", "4"}, {"FIRMA", "--method", "5"},
      {"FIRMA", "--method", "-1"}, {"FIRMA", "--iteration", "2"},
      {"FIRMA", "--method", "0", "--iteration", "65535"}};
  for (const auto& args : wrong) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str(), "");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_EQ(Run({"FIRMA", "--method", "5"}), 2);
  EXPECT_NE(err_.str().find("--method must be 0, 1, 2 or 3, not 5"), std::string::npos);

  // Help is not a wrong call: the usage, with the methods explained, on out.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"FIRMA", "--help"}, {"-h"}}) {
    // Called directly because Run would put the directory first, and --help has to work as the
    // only argument too.
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunComputationListing(args, out_, err_), 0);
    EXPECT_NE(out_.str().find("0 exact, 1 nine-tenths, 2 the larger of both, 3 without deduction"),
              std::string::npos);
    EXPECT_EQ(err_.str(), "");
  }
  EXPECT_EQ(RunComputationListing({dir_.Path("nowhere"), "FIRMA"}, out_, err_), 2);

  // A company directory without its master file is not a company.
  std::filesystem::remove(dir_.Path("FIRMA.MAN/FISTAMM.GST"));
  // FIRMA.MAN still exists here, so the directory alone must not be enough to pass.
  EXPECT_EQ(Run({"FIRMA"}), 2);
}

// A missing multiplier (no file, or a file without the municipality, as
// after a damaged file was set aside) still lists the figures with 0, but
// never without a word.
TEST_F(ComputationListingTest, AMissingMultiplierIsSaidAndComputedAsZero) {
  const std::string said =
      "tarvocalc: no multiplier for \"MUSTERSTADT\" in HEBESATZ.DAT; computed with multiplier 0\n";
  std::filesystem::remove(dir_.Path("HEBESATZ.DAT"));
  // The lower-case name must still find FIRMA.MAN.
  ASSERT_EQ(Run({"firma"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("Multiplier=0\n"), std::string::npos);
  EXPECT_NE(out_.str().find("TotalTax=0\n"), std::string::npos);
  EXPECT_EQ(err_.str(), said);
  // Reading must not leave a new, empty multiplier file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("HEBESATZ.DAT")));

  // Opening the store creates the file anew, now with an entry for another municipality only. The
  // file can be read, yet the lookup for MUSTERSTADT finds nothing, and the message must be the
  // same as without a file.
  ASSERT_TRUE(OpenMultiplierStore());
  TMultiplierEntry other;
  other.SetMultiplierText("380");
  PutMultiplierEntry(other, "ANDERSWO");
  CloseMultiplierStore();
  ASSERT_EQ(Run({"FIRMA"}), 0);
  EXPECT_NE(out_.str().find("Multiplier=0\n"), std::string::npos);
  EXPECT_EQ(err_.str(), said);
}

// A tax data file that is there but cannot be read is no company without
// tax data.
TEST_F(ComputationListingTest, UnreadableTaxDataIsAnError) {
  // A directory under the file's name makes the path exist while reading it as a file fails, which
  // sets this case apart from a company without tax data.
  std::filesystem::remove(dir_.Path("FIRMA.MAN/TARVOPG.DAT"));
  std::filesystem::create_directory(dir_.Path("FIRMA.MAN/TARVOPG.DAT"));
  EXPECT_EQ(Run({"FIRMA"}), 2);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(), "tarvocalc: cannot read " + dir_.Path("FIRMA.MAN/TARVOPG.DAT") + "\n");
}

// No byte of a typed or found name can drive the terminal the message goes to.
TEST_F(ComputationListingTest, ControlBytesOfNamesNeverReachTheConsole) {
  // The name holds three control bytes, two of them side by side. Each becomes one question mark
  // and the printable characters around them stay, hence the single mark before ]0; and the double
  // one before [2J.
  const std::string escDir = dir_.MakeDir("Daten\x1b]0;owned\x07\x1b[2J");
  // The cases stop at three different points: entering the directory, reading the master and
  // checking the short name. Each of these messages repeats a name from the call or the disk.
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{escDir + "/nowhere", "FIRMA"},
       "tarvocalc: " + dir_.Dir() + "Daten?]0;owned??[2J/nowhere is not a directory\n"},
      {{escDir, "FIRMA"},
       "tarvocalc: no readable company FIRMA in " + dir_.Dir() + "Daten?]0;owned??[2J/\n"},
      {{dir_.Dir(), "F\x1b[2J"}, "tarvocalc: F?[2J is not a company short name\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunComputationListing(c.args, out_, err_), 2);
    EXPECT_EQ(err_.str(), c.said);
    EXPECT_EQ(err_.str().find('\x1b'), std::string::npos);
    // These calls bypass Run, so err_ has to be emptied by hand or the next comparison would see
    // both messages.
    err_.str("");
  }
}

// MUSTERSTADT changed twenty times by a writer that never packed the file.
std::string WithDeadSpace() {
  // The stream can write only registered types, so this comes before the first Put.
  RegisterMultiplierEntry();
  TResourceFile rf(std::make_unique<TMemoryStream>());
  TMultiplierEntry entry;
  for (int i = 0; i <= 20; ++i) {
    entry.SetMultiplierText(std::to_string(380 + i));
    rf.Put(&entry, "MUSTERSTADT");
  }
  // Writes the index out; until then the stream lacks the entry table a reader needs. The stream
  // belongs to rf, so its bytes are returned as a string of their own.
  rf.Flush();
  return static_cast<TMemoryStream*>(rf.Stream())->Bytes();
}

// The listing reads the multiplier file and never changes it: a damaged one
// is an error, not a municipality without multiplier, and is left for the
// program to set aside.
TEST_F(ComputationListingTest, MultiplierFileIsOnlyRead) {
  // Sorted because directory iteration has no fixed order. Comparing the names before and after a
  // run shows a file that was added, renamed or removed.
  const auto names = [this] {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Dir()))
      n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  };
  // The sound bytes are read here, while the file from SetUp is still in place; the loop
  // overwrites it.
  const struct {
    const char* name;
    std::string bytes;
    int exitCode;
  } cases[] = {
      {"sound", store_test::ReadAll(dir_.Path("HEBESATZ.DAT")), 0},
      {"more dead space than entries", WithDeadSpace(), 0},
      {"no header", "Hebesaetze 1991\r\n", 2},
      {"index cut short", Hex("46 42 50 52 20 00 00 00 0C 00 00 00 05 00 08 00 08 00 0C 00"), 2},
  };
  for (const auto& c : cases) {
    store_test::WriteAll(dir_.Path("HEBESATZ.DAT"), c.bytes);
    const auto before = names();
    EXPECT_EQ(Run({"FIRMA"}), c.exitCode) << c.name;
    // One comparison covers both directions: the multiplier must be listed when the run succeeds
    // and must be absent when it fails. The next line does the same for an empty err.
    EXPECT_EQ(out_.str().find("Multiplier=400\n") != std::string::npos, c.exitCode == 0) << c.name;
    EXPECT_EQ(err_.str().empty(), c.exitCode == 0) << c.name;
    EXPECT_EQ(store_test::ReadAll(dir_.Path("HEBESATZ.DAT")), c.bytes) << c.name;
    EXPECT_EQ(names(), before) << c.name;
  }
}

TEST_F(ComputationListingTest, TheProgramGivesTheSameListingAndExitCodes) {
  const std::string program = tarvocalc_test::Program();
  if (program.empty()) GTEST_SKIP() << "tarvocalc not built";
  // Leaves the in-process listing in out_ as the text the program's output is compared with.
  ASSERT_EQ(Run({"FIRMA"}), 0);
  const auto run = [&](const std::string& company, std::string& output) {
    return tarvocalc_test::Run(program, dir_.Dir(), company, output);
  };
  std::string output;
  EXPECT_EQ(run("FIRMA", output), 0);
  EXPECT_EQ(output, out_.str());
  EXPECT_EQ(run("NIEMAND", output), 2);
  EXPECT_EQ(output, "");
}

}  // namespace
