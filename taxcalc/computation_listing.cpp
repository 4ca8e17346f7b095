#include "taxcalc/computation_listing.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "companies/settings_file.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "taxcalc/current_tax_computation.h"
#include "taxcalc/tax_computation_fields.h"
#include "taxinput/tax_data_file.h"

namespace {

constexpr int kFailed = 2;

std::optional<std::uint16_t> ParseWord(const std::string& text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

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
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << usage;
      return 0;
    }
  }
  if (args.size() < 2) {
    err << usage;
    return kFailed;
  }
  std::optional<std::uint16_t> methodWord;
  std::optional<std::uint16_t> iterationWord;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    const std::optional<std::uint16_t> value =
        i + 1 < args.size() ? ParseWord(args[i + 1]) : std::nullopt;
    if (!value || (args[i] != "--method" && args[i] != "--iteration")) {
      err << usage;
      return kFailed;
    }
    // Any other word used to be taken and gave a computation without tax.
    const bool method = args[i] == "--method";
    if (*value > (method ? 3 : 1)) {
      err << "tarvocalc: " << args[i] << " must be " << (method ? "0, 1, 2 or 3" : "0 or 1")
          << ", not " << args[i + 1] << "\n";
      return kFailed;
    }
    (method ? methodWord : iterationWord) = value;
  }

  std::string programDir = args[0];
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  if (!std::filesystem::is_directory(programDir)) {
    err << "tarvocalc: " << ConsoleSafe(args[0]) << " is not a directory\n";
    return kFailed;
  }
  store_hooks::ProgramDir = programDir;
  store_hooks::ShowError = [&err](const std::string& text) {
    err << "tarvocalc: " << MessageBoxTextForConsole(text) << "\n";
  };

  const std::string shortName = dos::HostToCp437(args[1]);
  if (!IsValidShortName(shortName)) {
    err << "tarvocalc: " << ConsoleSafe(args[1]) << " is not a company short name\n";
    return kFailed;
  }
  // Named before the settings are read, so that they do not open the
  // company remembered there instead.
  CurrentCompany = shortName;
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

  // A program directory without a multiplier file has no multipliers; the
  // check does not create the file the program would create. One that is
  // damaged is an error, not a store without multipliers, and stays where it
  // is for the program to set aside and report.
  const bool haveStore = std::filesystem::exists(MultiplierStorePath());
  if (haveStore && !OpenMultiplierStoreForReading()) {
    err << "tarvocalc: cannot read " << ConsoleSafe(MultiplierStorePath())
        << " (damaged or not readable)\n";
    return kFailed;
  }
  // Given words replace the stored ones for this run only; the settings
  // file is never written.
  if (methodWord) TaxReportOptionsBlock.SetMethod(*methodWord);
  if (iterationWord) TaxReportOptionsBlock.SetIterationOption(*iterationWord);
  if (!CurrentMunicipalityHasMultiplier()) {
    err << "tarvocalc: no multiplier for \""
        << ConsoleSafe(dos::Cp437ToHost(CurrentMaster.Municipality()))
        << "\" in HEBESATZ.DAT; computed with multiplier 0\n";
  }
  const std::unique_ptr<TTaxComputation> computation = NewCurrentTaxComputation();
  computation->Compute();
  if (haveStore) CloseMultiplierStore();

  for (const auto& [name, value] : TaxComputationFields(*computation)) {
    out << name << '=' << value << '\n';
  }
  return 0;
}
