// Fills a demo program directory with a small multiplier table of real
// municipalities, two sample companies (the second with inputs of the law
// from 2008 only) and the demo printer definitions, written by the
// program's own store code. A directory that already holds a
// multiplier file (or a driver file) is left alone, so repeated runs never
// overwrite what a user changed there.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/store_hooks.h"
#include "companies/company_master.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"
#include "printing/demo_drivers.h"
#include "printing/driver_file.h"
#include "settings/settings_file.h"
#include "taxinput/group_sum_text.h"
#include "taxinput/reductions_taken.h"
#include "taxinput/tax_data_file.h"
#include "taxlaw/gewst08_file.h"

namespace {

struct Municipality {
  std::string name;
  const char* multiplier;
};

// Multipliers (Hebesätze) of the early nineties.
const Municipality* Municipalities(std::size_t& count) {
  static const Municipality list[] = {
      {"Berlin"_cp, "410"},           {"Hamburg"_cp, "470"},
      {"München"_cp, "490"},          {"Köln"_cp, "450"},
      {"Frankfurt am Main"_cp, "515"}, {"Stuttgart"_cp, "420"},
      {"Düsseldorf"_cp, "440"},       {"Bremen"_cp, "440"},
      {"Hannover"_cp, "460"},         {"Nürnberg"_cp, "435"},
      {"Bad Homburg v.d.Höhe"_cp, "360"}, {"Würzburg"_cp, "410"},
  };
  count = sizeof list / sizeof list[0];
  return list;
}

// Item n of a group is items[n - 1]; the sum text is set as the entry
// dialogs set it when the group's detail dialog is confirmed.
template <std::size_t N>
std::string SumText(const std::int32_t (&items)[N]) {
  return GroupSumText(GroupSum(items));
}

// A construction partnership of the mid-nineties with long-term debts, real
// estate of its own and donations, so that every block of the tax report
// has something to show.
void SetSampleTaxData(std::uint32_t stamp) {
  TEarningsRecord& e = CurrentEarnings;
  e.SetDefaults();
  e.SetProfit(285400);
  e.SetLossCarryForward(15000);
  // Trade-tax prepayments (5), the trade-tax provision booked (6) and
  // non-deductible expenses (7), all booked as expenses.
  const std::int32_t adjustments[15] = {0, 0, 0, 0, 36000, 9500, 4200};
  // Interest on long-term debts in full (1), half the rents (5), a loss
  // share from a partnership (6).
  const std::int32_t additions[11] = {64000, 0, 0, 0, 7800, 2500};
  // Real estate at its 1964 unit value and 140 per cent (1, 2), a profit
  // share from a partnership (3), donations of both kinds (10, 12) and the
  // turnover and wages as the base of their limit (13).
  const std::int32_t reductions[15] = {420000, 140, 18000, 0, 0, 0, 0, 0,
                                       0,      3000, 0,  2500, 6850000};
  for (int n = 1; n <= 15; ++n) e.SetProfitAdjustments(n, adjustments[n - 1]);
  for (int n = 1; n <= 11; ++n) e.SetAdditions(n, additions[n - 1]);
  for (int n = 1; n <= 15; ++n) e.SetReductions(n, reductions[n - 1]);
  e.SetProfitAdjustmentsText(SumText(adjustments));
  e.SetAdditionsText(SumText(additions));
  // As the earnings dialog shows it: the reductions the computation takes.
  e.SetReductionsText(ReductionsSumText(e));
  e.SetStamp(stamp);

  TCapitalRecord& c = CurrentCapital;
  c.SetDefaults();
  c.SetCapitalValue(1250000);
  // Long-term debts (1) and rented machines owned by a partner (4).
  const std::int32_t capitalAdditions[4] = {800000, 0, 0, 60000};
  // The real estate at 140 per cent of its unit value (1) and the share
  // in a partnership (2).
  const std::int32_t capitalReductions[7] = {588000, 95000};
  for (int n = 1; n <= 4; ++n) c.SetCapitalAdditions(n, capitalAdditions[n - 1]);
  for (int n = 1; n <= 7; ++n) c.SetCapitalReductions(n, capitalReductions[n - 1]);
  c.SetCapitalAdditionsText(SumText(capitalAdditions));
  c.SetCapitalReductionsText(SumText(capitalReductions));
  c.SetStamp(stamp);
}

// An electrician's business of today, a sole trader, for the computation
// under the law from 2008: rents for the workshop and the shop above the
// financing allowance, own real estate, a loss left from the year before and
// the multiplier of today's Nürnberg entered for the year.
TGewSt08Record CurrentLawSample() {
  TGewSt08Record r = NewGewSt08Record(2024);
  r.SetProfit(185000);
  r.SetDebtCharges(42000);
  r.SetRentMovable(18000);
  r.SetRentImmovable(360000);
  r.SetLicences(4000);
  r.SetPropertyValue(150000);
  r.SetLossCarryForward(20000);
  r.SetPrepayments(16000);
  r.SetAmount(TGewSt08Record::kMultiplier, 467);
  return r;
}

// A sample company's directory and master record, its municipality (a name
// of the list) stored as its key in the multiplier file and referenced.
bool WriteSampleCompany(const std::string& shortName, const std::string (&lines)[4],
                        const std::string& municipalityName) {
  std::error_code ec;
  std::filesystem::create_directory(CompanyDirPath(shortName), ec);
  if (ec) return false;
  TCompanyMaster master;
  master.Rec.SetShortName(shortName);
  for (int n = 1; n <= 4; ++n) master.Rec.SetLine(n, lines[n - 1]);
  const std::string municipality = MultiplierKey(municipalityName);
  master.Rec.SetMunicipality(municipality);
  master.Rec.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  master.Rec.SetLastChange(PackedNow());
  if (!WriteMaster(master)) return false;
  AddMultiplierReference(municipality);
  return true;
}

// The second sample company has only current-law data: no TARVOPG.DAT.
bool WriteCurrentLawCompany() {
  const std::string lines[4] = {"Elektro Brandl e.K.", "Elektroinstallation",
                                "Gleißbühlstraße 7"_cp, "90402 Nürnberg"_cp};
  return WriteSampleCompany("BRANDL", lines, "Nürnberg"_cp) &&
         WriteCompanyGewSt08("BRANDL", CurrentLawSample(), false).Status ==
             TGewSt08WriteStatus::Written;
}

int Fail(const char* what) {
  std::fprintf(stderr, "make_demo_data: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_data PROGRAMDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.empty() || dir.back() != '/') dir += '/';
  store_hooks::ProgramDir = dir;
  // The driver file also binds printer 1, which the settings file written
  // below keeps.
  if (!std::filesystem::exists(DriverFilePath()) && !WriteDemoDriverFile())
    return Fail("the driver file cannot be made");
  if (std::filesystem::exists(MultiplierStorePath())) return 0;

  RegisterMultiplierEntry();
  RegisterCompanyMaster();
  RegisterTaxDataHolders();
  ConnectCompanyTaxData();

  if (!OpenMultiplierStore()) return Fail("the multiplier file cannot be made");
  std::size_t count = 0;
  const Municipality* list = Municipalities(count);
  for (std::size_t i = 0; i < count; ++i) {
    TMultiplierEntry entry;
    entry.SetMultiplierText(list[i].multiplier);
    entry.SetStamp(PackedNow());
    PutMultiplierEntry(entry, MultiplierKey(list[i].name));
  }

  const std::string shortName = "MUSTER";
  const std::string lines[4] = {"Musterbau GmbH & Co. KG", "Hoch- und Tiefbau",
                                "Industriestraße 12"_cp, "80339 München"_cp};
  if (!WriteSampleCompany(shortName, lines, "München"_cp))
    return Fail("the sample company cannot be written");

  if (!WriteCurrentLawCompany()) return Fail("the current-law sample company cannot be written");

  // The sample company is the one the program opens at its first start.
  CurrentCompany = shortName;
  SetSampleTaxData(PackedNow());
  if (!SaveCompanyTaxData()) return Fail("the sample company's tax data cannot be written");
  if (WriteSettings(shortName) != 0) return Fail("the settings file cannot be written");
  CloseMultiplierStore();
  return 0;
}
