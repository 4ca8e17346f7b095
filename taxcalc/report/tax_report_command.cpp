/*
 * Gathers what a run of the report command needs into a TReportOutput and hands it to
 * RunReportOutput. The options callback works on a local copy of the options and publishes it to
 * TaxReportOptionsBlock once confirmed. The build callback warns about a missing multiplier, then
 * builds the report for the destination it is given.
 */
#include "taxcalc/report/tax_report_command.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "companies/company_commands.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/commands.h"
#include "platform/tv/program.h"
#include "reports/report_output.h"
#include "settings/settings_file.h"
#include "taxcalc/report/tax_options_dialog.h"
#include "taxcalc/report/tax_report.h"
#include "taxcalc/report/tax_report_options.h"

namespace {

constexpr std::uint32_t kMinFreeMemory = 20000;
constexpr std::size_t kMaxFileName = 79;

}  // namespace

std::string ProposedTaxReportFileName() {
  return (CurrentMaster.ShortName() + ".TXT").substr(0, kMaxFileName);
}

std::string MissingMultiplierWarning() {
  const std::string municipality = CurrentMaster.Municipality();
  if (municipality.empty())
    return "\3Für den Mandanten ist keine Gemeinde\rangegeben. Die Steuer wird mit\rHebesatz 0 "
           "berechnet."_cp;
  // The lookup also finds nothing while the multiplier store is closed, so the warning then
  // appears for a municipality that has an entry.
  if (GetMultiplierEntry(municipality)) return "";
  return "\3Für die Gemeinde\r"_cp + municipality +
         "\rist kein Hebesatz angelegt.\rDie Steuer wird mit Hebesatz 0 berechnet."_cp;
}

void TaxReportCommand() {
  if (!RequireCompany()) return;
  TTaxReportOptions options;
  options.Block = TaxReportOptionsBlock;

  TReportOutput out;
  out.MinFreeMemory = kMinFreeMemory;
  out.StatusText = 15;
  out.FileDialogTitle = 16;
  out.FileDialogLabel = 20;
  out.ProposedFileName = ProposedTaxReportFileName();
  // Captures options by reference, so options must outlive the RunReportOutput call below.
  out.RunOptions = [&options](std::uint16_t& destination) {
    if (TProgram::application->ExecuteDialog(std::make_unique<TTaxOptionsDialog>(),
                                             options.Block.Bytes().data()) != cmOK)
      return false;
    // Reached only after cmOK; a cancelled dialog leaves the current options as they were.
    TaxReportOptionsBlock = options.Block;
    destination = TaxReportOptionsBlock.Destination();
    return true;
  };
  out.BuildReport = [](std::uint8_t destination) -> std::unique_ptr<TReport> {
    // The warning does not stop the build.
    if (const std::string warning = MissingMultiplierWarning(); !warning.empty())
      GermanMessageBox(warning, gmWarning | gmOKButton);
    return TTaxReport::Init(destination);
  };
  RunReportOutput(out);
}
