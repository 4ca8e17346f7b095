/*
 * Parses the call, fills the shared state of the company, settings and tax data, computes and
 * prints the figures. The order is fixed: NewCurrentTaxComputation takes its input from
 * CurrentMaster, the tax records and TaxReportOptionsBlock, so these must be read, and given
 * option words applied, before it runs. A step that fails leaves its message on err and ends the
 * run with 2 before anything reaches out.
 */
#include "taxcalc/computation_listing.h"

#include <filesystem>
#include <optional>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "settings/settings_file.h"
#include "taxcalc/current_tax_computation.h"
#include "taxcalc/law2008_listing.h"
#include "taxcalc/listing_program_dir.h"
#include "taxcalc/tax_computation_fields.h"
#include "taxcalc/tax_option_words.h"
#include "taxinput/tax_data_file.h"

namespace {

constexpr int kFailed = 2;

}  // namespace

int RunComputationListing(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  const char* usage =
      "usage: tarvocalc PROGRAMDIR SHORTNAME [--method N] [--iteration N]\n"
      "Lists every figure of the company's trade-tax computation as Name=Value lines.\n"
      "  --method N     how the tax is treated as a business expense:\n"
      "                 0 exact, 1 nine-tenths, 2 the larger of both, 3 without deduction\n"
      "  --iteration N  with method 0: 1 stops the exact method after 19 passes\n"
      "                 instead of 20, 0 does not\n"
      "Without them, the tax report options stored in TARVOPG.CFG apply.\n";
  // Tested before the argument count, so that --help alone counts as a request and not as a wrong
  // call.
  if (WantsHelp(args)) {
    out << usage << "The law from 2008:\n" << kLaw2008Usage;
    return 0;
  }
  if (args.size() < 2) {
    err << usage;
    return kFailed;
  }
  TTaxOptionWords words;
  // The first two arguments are the directory and the short name, so option words start at index
  // 2.
  for (std::size_t i = 2; i < args.size(); ++i) {
    switch (TakeTaxOptionWord(args, i, false, words, err)) {
      case TOptionWordResult::Taken: break;
      case TOptionWordResult::Refused: return kFailed;
      case TOptionWordResult::NotAnOptionWord: err << usage; return kFailed;
    }
  }

  std::string programDir = args[0];
  if (!EnterListingProgramDir(programDir, args[0], err)) return kFailed;

  const std::optional<std::string> name = ListingShortName(args[1], err);
  if (!name) return kFailed;
  const std::string& shortName = *name;
  CurrentCompany = shortName;
  // The blocks count here, not the company the settings remember.
  ReadSettings();
  if (!ReadMaster(shortName)) {
    err << "tarvocalc: no readable company " << ConsoleSafe(args[1]) << " in "
        << ConsoleSafe(programDir) << "\n";
    return kFailed;
  }
  if (!LoadCompanyTaxData()) {
    err << "tarvocalc: cannot read "
        << ConsoleSafe(CompanyFilePath(shortName, kTaxDataFileName)) << "\n";
    return kFailed;
  }

  TListingMultiplierStore store(err);
  if (!store.Ok()) return kFailed;
  // Given words replace the stored ones for this run only; the settings
  // file is never written.
  ApplyTaxOptionWords(words);
  // Only a warning: the run goes on and still returns 0. The lookup needs the store open.
  if (!CurrentMunicipalityHasMultiplier()) {
    err << "tarvocalc: no multiplier for \""
        << ConsoleSafe(dos::Cp437ToHost(CurrentMaster.Municipality()))
        << "\" in HEBESATZ.DAT; computed with multiplier 0\n";
  }
  const std::unique_ptr<TTaxComputation> computation = NewCurrentTaxComputation();
  computation->Compute();
  // Not before Compute: the computation looks its multiplier up through GetMultiplierEntry, which
  // finds none once the store is closed.
  store.Close();

  for (const auto& [name, value] : TaxComputationFields(*computation)) {
    out << name << '=' << value << '\n';
  }
  return 0;
}
