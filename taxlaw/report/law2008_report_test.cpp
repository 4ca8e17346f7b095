// The report under the law from 2008: its file form for three companies
// against golden files, tarvocalc's --law 2008 --report forms, the stored
// report rebuilt from the data at hand, and the print job's name.
#include "taxlaw/report/law2008_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "taxcalc/law2008_listing.h"
#include "taxcalc/report/tax_report_test_support.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/report/cents_columns.h"
#include "taxlaw/report/law2008_report_listing.h"
#include "taxlaw/report/law2008_report_options.h"

namespace {

using tax_report_test::Lines;

std::string GoldenPath(const std::string& name) {
  return std::string(TARVO_SOURCE_DIR) + "/taxlaw/report/testdata/" + name;
}

std::string T(int key) { return store_hooks::TextOf(key); }

struct Company {
  TCompanyMasterRec master;
  TGewSt08Record inputs;
};

Company Master(const char* shortName, const std::string& line1, const std::string& municipality,
               std::uint16_t allowanceClass) {
  Company c;
  c.master.SetShortName(shortName);
  c.master.SetLine1(line1);
  c.master.SetLine3("Am Markt 1");
  c.master.SetLine4("12345 Musterstadt");
  c.master.SetMunicipality(municipality);
  c.master.SetAllowanceClass(allowanceClass);
  return c;
}

// A sole trader of EZ 2024 with every share of § 8 Nr. 1, the financing
// allowance passed, the property on its Einheitswert, a loss from the year
// before, an override multiplier and the § 35 credit.
Company Electrician() {
  Company c = Master("ELEKTRO", "Elektro Brandl e.K.", "MUSTERSTADT",
                     TCompanyMasterRec::kAllowancePartnership);
  TGewSt08Record& r = c.inputs = NewGewSt08Record(2024);
  r.SetProfit(185000);
  r.SetDebtCharges(42000);
  r.SetRentMovable(18000);
  r.SetRentImmovable(360000);
  r.SetLicences(4000);
  r.SetPropertyValue(150000);
  r.SetLossCarryForward(20000);
  r.SetPrepayments(16000);
  r.SetAmount(TGewSt08Record::kMultiplier, 467);
  return c;
}

// The GmbH of EZ 2019 of the worked example, with the other additions and
// reductions, the store's multiplier and prepayments above the tax: a
// refund, no allowance and no § 35 credit.
Company Corporation() {
  Company c = Master("GMBH", "Beispiel GmbH", "MÜNCHEN"_cp,
                     TCompanyMasterRec::kAllowanceCorporation);
  TGewSt08Record& r = c.inputs = NewGewSt08Record(2019);
  r.SetProfit(150000);
  r.SetDebtCharges(40000);
  r.SetAnnuities(9000);
  r.SetSilentPartners(1000);
  r.SetRentMovable(24000);
  r.SetRentImmovable(132000);
  r.SetPropertyValue(200000);
  r.SetPrepayments(30000);
  return c;
}

// An association of EZ 2030, after the table, with a loss and the other
// groups: the loss is carried forward, nothing is due.
Company FutureLoss() {
  Company c =
      Master("VEREIN", "Sportverein e.V.", "MUSTERSTADT", TCompanyMasterRec::kAllowanceCompany);
  TGewSt08Record& r = c.inputs = NewGewSt08Record(2030);
  r.SetProfit(-50000);
  r.SetDividends(3000);
  r.SetForeignTaxes(1200);
  r.SetExtendedPropertyReduction(4000);
  r.SetDonations(2500);
  r.SetLossCarryForward(10000);
  return c;
}

class Law2008ReportTest : public tax_report_test::ProgramDirFixture {
 protected:
  void SetUp() override {
    ProgramDirFixture::SetUp();
    RegisterLaw2008Report();
    for (const Company& c : {Electrician(), Corporation(), FutureLoss()}) Write(c);
    CloseMultiplierStore();
  }

  void Write(const Company& c) {
    const std::string dir = c.master.ShortName() + ".MAN/";
    dir_.MakeDir(dir);
    store_test::WriteAll(dir_.Path(dir + kMasterFileName),
                         store_test::Hex("BD 0B") + tax_report_test::Bytes(c.master));
    ASSERT_EQ(WriteGewSt08File(dir_.Path(dir + kGewSt08FileName), c.inputs, false).Status,
              TGewSt08WriteStatus::Written);
  }

  int Run(std::vector<std::string> args) {
    ConnectLaw2008ReportListing();
    args.insert(args.begin(), dir_.Dir());
    std::ostringstream o, e;
    const int rc = RunLaw2008Listing(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }

  std::string out, err;
};

// The file form, checked by hand once, byte for byte: every section, the
// shares and rates of three law rows, each address position.
// TARVO_UPDATE_GOLDEN=1 writes them anew.
TEST_F(Law2008ReportTest, ReportsMatchTheirGoldenFiles) {
  const struct {
    const char* golden;
    std::vector<std::string> args;
  } cases[] = {
      {"electrician_2024_header.txt", {"ELEKTRO", "--law", "2008", "--report", "--address", "0"}},
      {"corporation_2019_footer.txt", {"GMBH", "--law", "2008", "--report", "--address", "1"}},
      {"future_loss_2030_none.txt", {"VEREIN", "--law", "2008", "--report", "--address", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ASSERT_EQ(Run(c.args), 0) << err;
    if (std::getenv("TARVO_UPDATE_GOLDEN")) store_test::WriteAll(GoldenPath(c.golden), out);
    EXPECT_EQ(out, store_test::ReadAll(GoldenPath(c.golden)));
    const std::vector<std::string> lines = Lines(out);
    EXPECT_EQ(lines.size() % 73, 0u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 72u) << line;
  }
  // The year after the table says so, on the report and on err.
  EXPECT_NE(out.find(T(2104) + "2026" + T(2105)), std::string::npos);
  EXPECT_NE(err.find("beyond the law table"), std::string::npos);
}

// --all: every company in name order after a form feed; a damaged file is
// named and its company skipped with exit 2, the others still written.
TEST_F(Law2008ReportTest, AllCompaniesFollowOneAnotherAndADamagedOneIsSkipped) {
  std::string each;
  for (const char* name : {"ELEKTRO", "GMBH", "VEREIN"}) {
    ASSERT_EQ(Run({name, "--law", "2008", "--report"}), 0);
    each += (each.empty() ? "" : "\x0C") + out;
  }
  ASSERT_EQ(Run({"--all", "--report", "--law", "2008"}), 0) << err;
  EXPECT_EQ(out, each);

  store_test::WriteAll(dir_.Path("GMBH.MAN/GEWST08.DAT"), "GS08");
  EXPECT_EQ(Run({"--all", "--report", "--law", "2008"}), 2);
  EXPECT_NE(err.find("GMBH.MAN/GEWST08.DAT is not 256 bytes long"), std::string::npos) << err;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x0C'), 1);
  EXPECT_EQ(Run({"GMBH", "--law", "2008", "--report"}), 2);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(store_test::ReadAll(dir_.Path("GMBH.MAN/GEWST08.DAT")), "GS08");
}

// A report window read from the desktop file is built from the company open
// then, with the report's own stream type.
TEST_F(Law2008ReportTest, ARestoredReportShowsTheDataOfItsRestoring) {
  ASSERT_TRUE(ReadMaster("ELEKTRO"));
  CurrentCompany = "ELEKTRO";
  std::unique_ptr<TLaw2008Report> report = TLaw2008Report::Init(rdFile);
  ASSERT_NE(report, nullptr);
  TMemoryStream stream;
  stream.Put(report.get());
  EXPECT_EQ(stream.Bytes().substr(0, 2), store_test::Hex("A8 0F"));

  ASSERT_TRUE(OpenMultiplierStoreForReading());
  ASSERT_TRUE(ReadMaster("GMBH"));
  CurrentCompany = "GMBH";
  stream.Seek(0);
  const std::unique_ptr<TLaw2008Report> restored = stream.GetAs<TLaw2008Report>();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->Title, T(2100) + "ELEKTRO");
  EXPECT_EQ(restored->Destination, rdScreen);
  EXPECT_EQ(restored->Buffer->GetSize(), restored->LineCount * 72);
  bool baseShown = false;
  restored->SeekLine(0);
  for (int i = 0; i < restored->LineCount; ++i)
    baseShown |= restored->ReadLine().rfind(CentsLineText(T(2166), 2, 531300, 72), 0) == 0;
  EXPECT_TRUE(baseShown);
}

TEST_F(Law2008ReportTest, APrintedReportIsAJobNamedByItsTitle) {
  ASSERT_TRUE(ReadMaster("ELEKTRO"));
  CurrentCompany = "ELEKTRO";
  Law2008ReportOptions().AddressPosition = 2;
  const std::unique_ptr<TLaw2008Report> report = TLaw2008Report::Init(rdPrinter);
  ASSERT_NE(report, nullptr);
  const std::string bytes = report->Buffer->Bytes();
  EXPECT_EQ(bytes.substr(0, 2), store_test::Hex("EE 03"));
  const std::string name = T(2100) + "ELEKTRO";
  ASSERT_LE(name.size(), 24u);
  EXPECT_NE(bytes.find(static_cast<char>(name.size()) + name), std::string::npos);
  EXPECT_NE(bytes.find("\r\n" + std::string(8, ' ') + T(2110) + "\r\n"), std::string::npos);
  ResetLaw2008ReportOptions();
}

}  // namespace
