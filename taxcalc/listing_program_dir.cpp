/*
 * Points the stores at a program directory, opens its multipliers and texts for a run, and finds
 * its companies. EnterListingProgramDir has to come first, because it sets the directory in which
 * the multiplier file is looked for. Multipliers and texts are held by objects that let go of them
 * at the end of their scope.
 */
#include "taxcalc/listing_program_dir.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"

bool EnterListingProgramDir(std::string& programDir, const std::string& given, std::ostream& err) {
  if (programDir.empty() || programDir.back() != '/') programDir += '/';
  std::error_code ec;
  if (!std::filesystem::is_directory(programDir, ec)) {
    err << "tarvocalc: " << ConsoleSafe(given) << " is not a directory\n";
    return false;
  }
  store_hooks::ProgramDir = programDir;
  // The hook keeps a reference to err and is not taken back here, so the stream must outlive later
  // store errors.
  store_hooks::ShowError = [&err](const std::string& text) {
    err << "tarvocalc: " << MessageBoxTextForConsole(text) << "\n";
  };
  return true;
}

TListingMultiplierStore::TListingMultiplierStore(std::ostream& err) {
  std::error_code ec;
  // No file leaves open_ false and ok_ true, so the run goes on without multipliers.
  if (!std::filesystem::exists(MultiplierStorePath(), ec)) return;
  open_ = OpenMultiplierStoreInMemory();
  if (!open_) {
    ok_ = false;
    err << "tarvocalc: cannot read " << ConsoleSafe(MultiplierStorePath())
        << " (damaged or not readable)\n";
  }
}

TListingMultiplierStore::~TListingMultiplierStore() { Close(); }

// Clearing open_ makes a second call do nothing, such as the destructor's after an early Close.
void TListingMultiplierStore::Close() {
  if (open_) CloseMultiplierStore();
  open_ = false;
}

TListingTexts::TListingTexts() : saved_(store_hooks::Text) {}

TListingTexts::~TListingTexts() {
  // The hook goes back first, as the function put in by Open reads list_ and read_ of this object.
  store_hooks::Text = saved_;
  list_.reset();
}

bool TListingTexts::Open(const std::string& programDir) {
  RegisterStringLists();
  for (const std::string& path : {programDir + "TARVOPG.RES", std::string("TARVOPG.RES")}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    file_ = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path, stOpenRead, 1024));
    list_ = file_->GetAs<TStringList>("STRINGS");
    if (list_) {
      // Every report asks for the same texts again; each is read from the
      // file once.
      store_hooks::Text = [this](int key) {
        // try_emplace puts in an empty text and reports it as added when the key is new; later
        // calls skip the file.
        auto [at, added] = read_.try_emplace(key);
        if (added) at->second = list_->Get(static_cast<std::uint16_t>(key));
        return at->second;
      };
      return true;
    }
  }
  return false;
}

std::vector<std::string> ListingCompanyNames(const std::string& programDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(programDir, ec)) {
    if (!entry.is_directory(ec)) continue;
    const std::string name = dos::HostToCp437(entry.path().filename().string());
    // The extension takes four characters, so a name needs a fifth: FIRMA.MAN has nine and the
    // stem FIRMA.
    if (name.size() < 5) continue;
    const std::string stem = name.substr(0, name.size() - 4);
    if (UpperCaseDE(name.substr(name.size() - 4)) != kCompanyExt || !IsValidShortName(stem))
      continue;
    names.push_back(UpperCaseDE(stem));
  }
  // Where the host tells capitals apart, firma.man and FIRMA.MAN both give FIRMA; unique drops
  // neighbours only, so the sort must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::optional<std::string> ListingShortName(const std::string& given, std::ostream& err) {
  std::string name = dos::HostToCp437(given);
  if (IsValidShortName(name)) return name;
  err << "tarvocalc: " << ConsoleSafe(given) << " is not a company short name\n";
  return std::nullopt;
}
