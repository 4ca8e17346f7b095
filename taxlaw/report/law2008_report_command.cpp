/*
 * Checks the open company's input file first, then fills a TReportOutput and hands it to
 * RunReportOutput. A damaged file ends the command with a message, while refused values only bring
 * a warning and the report goes on. The options dialog and the building of the report are passed
 * along as callbacks; the first writes the chosen destination to the reference it receives.
 */
#include "taxlaw/report/law2008_report_command.h"

#include <memory>

#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_commands.h"
#include "companies/company_store.h"
#include "platform/tv/commands.h"
#include "platform/tv/program.h"
#include "reports/report_output.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/report/law2008_options_dialog.h"
#include "taxlaw/report/law2008_report.h"
#include "taxlaw/report/law2008_report_options.h"

namespace {

constexpr std::uint32_t kMinFreeMemory = 20000;
constexpr std::size_t kMaxFileName = 79;

}  // namespace

std::string ProposedLaw2008ReportFileName() {
  // ACME gives ACME.G08; a cut at 79 characters would take the end of the extension first.
  return (CurrentMaster.ShortName() + ".G08").substr(0, kMaxFileName);
}

void Law2008ReportCommand() {
  if (!RequireCompany()) return;
  const TGewSt08ReadResult in = ReadCompanyGewSt08(CurrentCompany);
  if (in.Status == TGewSt08Status::Damaged) {
    // Cut at the last '\r' below; a text without one stays whole, since rfind then gives npos.
    std::string text = store_hooks::TextOf(2010);
    // Only the naming part of the question: the report does not offer to
    // start from empty values, the dialog does.
    text = text.substr(0, text.rfind('\r'));
    GermanMessageBox(FillMarks(text, CurrentCompany), gmError | gmOKButton);
    return;
  }
  // Values the reader counted as 0 would change the figures unseen.
  if (!in.Refused.empty())
    GermanMessageBox(FillMarks(store_hooks::TextOf(2013), CurrentCompany), gmWarning | gmOKButton);
  TReportOutput out;
  out.MinFreeMemory = kMinFreeMemory;
  out.StatusText = 2090;
  out.FileDialogTitle = 2091;
  out.FileDialogLabel = 2092;
  out.ProposedFileName = ProposedLaw2008ReportFileName();
  out.RunOptions = [](std::uint16_t& destination) {
    TLaw2008ReportOptions chosen = Law2008ReportOptions();
    // The dialog works on a copy, so that leaving it without cmOK keeps the options of the run as
    // they were.
    std::uint16_t words[2] = {chosen.Destination, chosen.AddressPosition};
    if (TProgram::application->ExecuteDialog(std::make_unique<TLaw2008OptionsDialog>(), words) !=
        cmOK)
      return false;
    Law2008ReportOptions() = {words[0], words[1]};
    destination = words[0];
    return true;
  };
  out.BuildReport = [](std::uint8_t destination) -> std::unique_ptr<TReport> {
    return TLaw2008Report::Init(destination);
  };
  RunReportOutput(out);
}
