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
  if (!report || call.all == !call.shortName.empty()) return std::nullopt;
  return call;
}

// The text table the labels come from, open for the run.
class ReportTexts {
 public:
  bool Open(const std::string& programDir) {
    RegisterStringLists();
    for (const std::string& path : {programDir + "TARVOPG.RES", std::string("TARVOPG.RES")}) {
      std::error_code ec;
      if (!fs::is_regular_file(path, ec)) continue;
      file_ = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path, stOpenRead, 1024));
      list_ = file_->GetAs<TStringList>("STRINGS");
      if (list_) {
        store_hooks::Text = [list = list_.get()](int key) {
          return list->Get(static_cast<std::uint16_t>(key));
        };
        return true;
      }
    }
    return false;
  }
  ~ReportTexts() {
    store_hooks::Text = saved_;
    list_.reset();
  }

 private:
  std::function<std::string(int)> saved_ = store_hooks::Text;
  std::unique_ptr<TResourceFile> file_;
  std::unique_ptr<TStringList> list_;
};

// The companies of the directory in name order: every NAME.MAN directory
// whose name is a short name, readable or not.
std::vector<std::string> CompanyNames(const std::string& programDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(programDir, ec)) {
    if (!entry.is_directory(ec)) continue;
    const std::string name = dos::HostToCp437(entry.path().filename().string());
    if (name.size() < 5) continue;
    const std::string stem = name.substr(0, name.size() - 4);
    if (UpperCaseDE(name.substr(name.size() - 4)) != kCompanyExt || !IsValidShortName(stem))
      continue;
    names.push_back(UpperCaseDE(stem));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// A tax data file that is there but cannot be read would give a report of
// zeros that looks like a real one.
bool TaxDataReadable(const std::string& shortName) {
  const std::string path = CompanyFilePath(shortName, kTaxDataFileName);
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  if (!fs::is_regular_file(path, ec)) return false;
  TDosStream probe(path, stOpenRead);
  return probe.Status == stOk;
}

}  // namespace

bool WantsTaxReportListing(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--report") != args.end();
}

int RunTaxReportListing(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  if (WantsHelp(args)) {
    out << kUsage;
    return 0;
  }
  std::optional<Call> call = ParseCall(args, err);
  if (!call) {
    err << kUsage;
    return kFailed;
  }
  std::string& programDir = call->programDir;
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  std::error_code ec;
  if (!fs::is_directory(programDir, ec)) {
    err << "tarvocalc: " << ConsoleSafe(args[0]) << " is not a directory\n";
    return kFailed;
  }
  store_hooks::ProgramDir = programDir;
  store_hooks::ShowError = [&err](const std::string& text) {
    err << "tarvocalc: " << MessageBoxTextForConsole(text) << "\n";
  };
  ReportTexts texts;
  if (!texts.Open(programDir)) {
    err << "tarvocalc: no text table TARVOPG.RES in " << ConsoleSafe(programDir)
        << " or the current directory\n";
    return kFailed;
  }

  std::vector<std::string> names;
  if (call->all) {
    names = CompanyNames(programDir);
  } else {
    names.push_back(dos::HostToCp437(call->shortName));
    if (!IsValidShortName(names.front())) {
      err << "tarvocalc: " << ConsoleSafe(call->shortName) << " is not a company short name\n";
      return kFailed;
    }
  }

  const bool haveStore = fs::exists(MultiplierStorePath(), ec);
  if (haveStore && !OpenMultiplierStoreForReading()) {
    err << "tarvocalc: cannot read " << ConsoleSafe(MultiplierStorePath()) << " (damaged or not readable)\n";
    return kFailed;
  }

  int result = 0;
  bool first = true;
  for (const std::string& name : names) {
    CurrentCompany = name;
    // The blocks count here, not the company the settings remember.
    ReadSettings();
    if (!ReadMaster(name) || !TaxDataReadable(name)) {
      err << "tarvocalc: the files of company " << ConsoleSafe(dos::Cp437ToHost(name))
          << " cannot be read; skipped\n";
      result = kFailed;
      continue;
    }
    LoadCompanyTaxData();
    ApplyTaxOptionWords(call->words);
    const std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdFile);
    if (!report) {
      err << "tarvocalc: the report of " << ConsoleSafe(dos::Cp437ToHost(name)) << " could not be built\n";
      result = kFailed;
      continue;
    }
    if (!first) out << kFormFeed;
    first = false;
    out << report->Buffer->Bytes();
  }
  if (haveStore) CloseMultiplierStore();
  return result;
}
