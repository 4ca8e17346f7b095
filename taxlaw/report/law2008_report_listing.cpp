/*
 * Writes the reports one after another to out and the messages to err. The text table, the names
 * and the multiplier store come first, and a failure there ends the run before any report; in the
 * loop a failure costs only the one company. Init takes just the destination, so each company
 * reaches its report through CurrentCompany and the master data read before it.
 */
#include "taxlaw/report/law2008_report_listing.h"

#include <memory>
#include <string>
#include <vector>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "settings/settings_file.h"
#include "platform/dos/host_names.h"
#include "taxcalc/listing_program_dir.h"
#include "taxlaw/report/law2008_report.h"
#include "taxlaw/report/law2008_report_options.h"

namespace {

constexpr int kFailed = 2;
constexpr char kFormFeed = '\x0C';

}  // namespace

int RunLaw2008ReportListing(const TLaw2008Call& call, std::ostream& out, std::ostream& err) {
  // The program directory is entered already, with its '/'.
  const std::string programDir = store_hooks::ProgramDir;
  TListingTexts texts;
  if (!texts.Open(programDir)) {
    err << "tarvocalc: no text table TARVOPG.RES in " << ConsoleSafe(programDir)
        << " or the current directory\n";
    return kFailed;
  }
  std::vector<std::string> names;
  if (call.All) {
    names = ListingCompanyNames(programDir);
  } else if (const auto name = ListingShortName(call.ShortName, err)) {
    names.push_back(*name);
  } else {
    return kFailed;
  }
  TListingMultiplierStore store(err);
  if (!store.Ok()) return kFailed;

  // The settings are the program directory's, the same for every company:
  // read once. Named before they are read, so that they do not open the
  // company remembered there instead.
  CurrentCompany = names.empty() ? std::string() : names.front();
  ReadSettings();
  // Must follow ReadSettings, whose values it copies, and come before the address override, which
  // it would overwrite.
  ResetLaw2008ReportOptions();
  if (call.Words.Address) Law2008ReportOptions().AddressPosition = *call.Words.Address;

  // Once kFailed it stays so, though later companies are still written.
  int result = 0;
  bool first = true;
  for (const std::string& name : names) {
    const std::string shown = ConsoleSafe(dos::Cp437ToHost(name));
    CurrentCompany = name;
    if (!ReadMaster(name)) {
      err << "tarvocalc: the master data of company " << shown << " cannot be read; skipped\n";
      result = kFailed;
      continue;
    }
    const std::unique_ptr<TLaw2008Report> report = TLaw2008Report::Init(rdFile);
    if (!report) {
      err << "tarvocalc: the report of " << shown << " could not be built\n";
      result = kFailed;
      continue;
    }
    const TCompanyLaw2008& c = report->Computation();
    // Init can return a report for a damaged file too, so the status is checked here, before a
    // byte goes to out.
    if (c.Input.Status == TGewSt08Status::Damaged) {
      err << "tarvocalc: " << ConsoleSafe(c.Input.Path) << " is "
          << GewSt08ProblemText(c.Input.Problem) << "; company " << shown << " skipped\n";
      result = kFailed;
      continue;
    }
    WarnAboutLaw2008(c, CurrentMaster, err);
    // The flag changes only after a company has passed the checks, so a skipped one leaves no form
    // feed: of three with the middle one skipped, a single form feed stands between the two
    // reports.
    if (!first) out << kFormFeed;
    first = false;
    out << report->Buffer->Bytes();
  }
  return result;
}

void ConnectLaw2008ReportListing() { Law2008Report = RunLaw2008ReportListing; }
