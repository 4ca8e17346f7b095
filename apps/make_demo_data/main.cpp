// Fills a demo program directory with a small multiplier table of real
// municipalities and one sample company, written by the program's own store
// code. A directory that already holds a multiplier file is left alone, so
// repeated runs never overwrite what a user changed there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/store_hooks.h"
#include "companies/company_master.h"
#include "companies/company_store.h"
#include "companies/settings_file.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"
#include "taxinput/tax_data_file.h"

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
  std::error_code ec;
  std::filesystem::create_directory(CompanyDirPath(shortName), ec);
  if (ec) return Fail("the sample company's directory cannot be made");
  TCompanyMaster master;
  master.Rec.SetShortName(shortName);
  master.Rec.SetLine1("Musterbau GmbH & Co. KG"_cp);
  master.Rec.SetLine2("Hoch- und Tiefbau"_cp);
  master.Rec.SetLine3("Industriestraße 12"_cp);
  master.Rec.SetLine4("80339 München"_cp);
  // The municipality is stored as its key in the multiplier file.
  const std::string municipality = MultiplierKey("München"_cp);
  master.Rec.SetMunicipality(municipality);
  master.Rec.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  master.Rec.SetLastChange(PackedNow());
  if (!WriteMaster(master)) return Fail("the sample company cannot be written");
  AddMultiplierReference(municipality);

  // The sample company is the one the program opens at its first start.
  CurrentCompany = shortName;
  if (!SaveCompanyTaxData()) return Fail("the sample company's tax data cannot be written");
  if (WriteSettings() != 0) return Fail("the settings file cannot be written");
  CloseMultiplierStore();
  return 0;
}
