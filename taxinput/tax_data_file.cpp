/*
 * Loads and saves the two program-wide tax records as one block of bytes for the open company. The
 * company store reaches both routines through callbacks that are set at start-up. A flag from the
 * last load is shared with saving, so that defaults standing in for an unreadable file do not
 * replace it.
 */
#include "taxinput/tax_data_file.h"

#include <sys/stat.h>

#include <array>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "companies/company_store.h"

namespace {

constexpr int kTextReadingTaxData = 5;
constexpr int kTextSavingTaxData = 17;

// Set when the open company's file exists but could not be read: saving the
// untouched defaults over it would destroy data nobody has seen.
bool unreadableFile = false;

// Freshly built records serve as the pattern. Once either record differs, a save goes ahead even
// when the last load found the file unreadable.
bool AtDefaults() {
  TEarningsRecord e;
  TCapitalRecord c;
  return CurrentEarnings == e && CurrentCapital == c;
}

}  // namespace

bool LoadCompanyTaxData() {
  store_hooks::Status(kTextReadingTaxData);
  CurrentEarnings.SetDefaults();
  CurrentCapital.SetDefaults();
  unreadableFile = false;
  if (CurrentCompany.empty()) return true;
  const std::string path = CompanyFilePath(CurrentCompany, kTaxDataFileName);
  std::string bytes;
  if (path.empty() || !atomic_file::ReadFile(path, bytes, kTaxDataFileSize)) {
    struct stat st {};
    // A missing file is no error and just leaves the defaults. The load fails only when the read
    // failed although stat finds something at the path.
    unreadableFile = !path.empty() && ::stat(path.c_str(), &st) == 0;
    return !unreadableFile;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Assign returns the number of bytes it took, and the capital record starts there: of 222 bytes
  // the earnings take 218 and the capital record gets 4.
  const std::size_t n = CurrentEarnings.Assign(std::span(data, bytes.size()));
  CurrentCapital.Assign(std::span(data + n, bytes.size() - n));
  return true;
}

bool SaveCompanyTaxData() {
  bool ok = true;
  if (!CurrentCompany.empty() && !(unreadableFile && AtDefaults())) {
    store_hooks::Status(kTextSavingTaxData);
    std::array<std::uint8_t, kTaxDataFileSize> out{};
    for (std::size_t i = 0; i < TEarningsRecord::kSize; ++i) out[i] = CurrentEarnings.Bytes()[i];
    for (std::size_t i = 0; i < TCapitalRecord::kSize; ++i)
      out[TEarningsRecord::kSize + i] = CurrentCapital.Bytes()[i];
    const std::string path = CompanyFilePath(CurrentCompany, kTaxDataFileName);
    ok = !path.empty() && atomic_file::WriteFile(path, out) == atomic_file::kOk;
    if (ok) {
      // The file now holds what memory holds, so a later save of defaults need not be held back.
      unreadableFile = false;
    } else {
      store_hooks::Error("\3Die Steuerdaten von "_cp + CurrentCompany +
                         "\rkonnten nicht gespeichert werden."_cp);
    }
  }
  store_hooks::StatusDone();
  return ok;
}

void ConnectCompanyTaxData() {
  RegisterTaxDataHolders();
  CompanyTaxData.Save = SaveCompanyTaxData;
  CompanyTaxData.Load = LoadCompanyTaxData;
}

void RegisterTaxDataHolders() {
  static const bool registered = [] {
    RegisterType(MakeStreamRec<TEarningsHolder>(TEarningsHolder::kStreamType));
    RegisterType(MakeStreamRec<TCapitalHolder>(TCapitalHolder::kStreamType));
    return true;
  }();
  (void)registered;
}
