/*
 * Writes the reports of one company or of a whole program directory to a stream. The call is
 * parsed first, then the directory, text table, company names and multiplier store are settled,
 * and a failure in one of these ends the run. The settings are read once and overlaid with the
 * option words. The loop then loads one company at a time into the shared current records and
 * builds its report from them.
 */
#include "taxcalc/report/tax_report_listing.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"
#include "settings/settings_file.h"
#include "taxcalc/law2008_listing.h"
#include "taxcalc/listing_program_dir.h"
#include "taxcalc/report/tax_report.h"
#include "taxcalc/tax_option_words.h"
#include "taxinput/tax_data_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 2;
constexpr char kFormFeed = '\x0C';
constexpr const char* kUsage =
    "usage: tarvocalc PROGRAMDIR SHORTNAME --report [--method N] [--iteration N] [--address N]\n"
    "       tarvocalc PROGRAMDIR --all --report [--method N] [--iteration N] [--address N]\n";

struct Call {
  std::string programDir;
  std::string shortName;  // empty with --all
  bool all = false;
  TTaxOptionWords words;
};

std::optional<Call> ParseCall(const std::vector<std::string>& args, std::ostream& err) {
  // The shortest call has three words: the directory, a short name or --all, and --report.
  if (args.size() < 3) return std::nullopt;
  Call call;
  call.programDir = args[0];
  bool report = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--report") {
      report = true;
    } else if (a == "--all") {
      call.all = true;
    } else if (const auto taken = TakeTaxOptionWord(args, i, true, call.words, err);
               taken != TOptionWordResult::NotAnOptionWord) {
      if (taken == TOptionWordResult::Refused) return std::nullopt;
    } else if (i == 1 && a.rfind("--", 0) != 0) {
      call.shortName = a;
    } else {
      return std::nullopt;
    }
  }
  // Exactly one of --all and a short name must be given. With both, the two sides are true, with
  // neither both are false, and the equality refuses either call.
  if (!report || call.all == !call.shortName.empty()) return std::nullopt;
  return call;
}

}  // namespace

bool WantsTaxReportListing(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--report") != args.end();
}

int RunTaxReportListing(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  // Tested before parsing, so --help alone succeeds although ParseCall would refuse so few words.
  if (WantsHelp(args)) {
    out << kUsage << "The law from 2008:\n" << kLaw2008Usage;
    return 0;
  }
  std::optional<Call> call = ParseCall(args, err);
  if (!call) {
    err << kUsage;
    return kFailed;
  }
  std::string& programDir = call->programDir;
  if (!EnterListingProgramDir(programDir, args[0], err)) return kFailed;
  TListingTexts texts;
  if (!texts.Open(programDir)) {
    err << "tarvocalc: no text table TARVOPG.RES in " << ConsoleSafe(programDir)
        << " or the current directory\n";
    return kFailed;
  }

  std::vector<std::string> names;
  if (call->all) {
    names = ListingCompanyNames(programDir);
  } else if (const auto name = ListingShortName(call->shortName, err)) {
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
  // Must follow ReadSettings, which would otherwise replace the options given on the command line.
  ApplyTaxOptionWords(call->words);

  int result = 0;
  bool first = true;
  for (const std::string& name : names) {
    CurrentCompany = name;
    // A tax data file that is there but cannot be read would give a report
    // of zeros that looks like a real one.
    if (!ReadMaster(name) || !LoadCompanyTaxData()) {
      err << "tarvocalc: the files of company " << ConsoleSafe(dos::Cp437ToHost(name))
          << " cannot be read; skipped\n";
      // A failure stays in the exit code even when later companies succeed.
      result = kFailed;
      continue;
    }
    const std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdFile);
    if (!report) {
      err << "tarvocalc: the report of " << ConsoleSafe(dos::Cp437ToHost(name)) << " could not be built\n";
      result = kFailed;
      continue;
    }
    // Written ahead of every report but the first one that is output, not the first company. If
    // the first of three companies is skipped, the output is report, form feed, report, with no
    // leading feed.
    if (!first) out << kFormFeed;
    first = false;
    // The bytes go out unconverted, unlike the names on err, which pass through Cp437ToHost.
    out << report->Buffer->Bytes();
  }
  return result;
}
