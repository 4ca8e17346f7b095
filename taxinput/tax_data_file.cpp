#include "taxinput/tax_data_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/write_failure.h"
#include "companies/company_store.h"
#include "platform/dos/host_names.h"

namespace {

constexpr int kTextReadingTaxData = 5;
constexpr int kTextSavingTaxData = 17;

// Set when the open company's file exists but could not be read: saving the
// untouched defaults over it would destroy data nobody has seen.
bool unreadableFile = false;

using TFileBytes = std::array<std::uint8_t, kTaxDataFileSize>;

// The bytes the open company's file holds, as far as this run knows: set
// when it was read whole or written, empty when it is absent, short, long or
// unknown. The end of the run writes only what differs from them.
std::optional<TFileBytes> onDisk;

TFileBytes RecordBytes() {
  TFileBytes out{};
  for (std::size_t i = 0; i < TEarningsRecord::kSize; ++i) out[i] = CurrentEarnings.Bytes()[i];
  for (std::size_t i = 0; i < TCapitalRecord::kSize; ++i)
    out[TEarningsRecord::kSize + i] = CurrentCapital.Bytes()[i];
  return out;
}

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
  onDisk.reset();
  if (CurrentCompany.empty()) return true;
  const std::string path = CompanyFilePath(CurrentCompany, kTaxDataFileName);
  std::string bytes;
  // One byte more than the records tells a longer file from a whole one.
  if (path.empty() || !atomic_file::ReadFile(path, bytes, kTaxDataFileSize + 1)) {
    struct stat st {};
    unreadableFile = !path.empty() && ::stat(path.c_str(), &st) == 0;
    return !unreadableFile;
  }
  if (bytes.size() == kTaxDataFileSize) {
    onDisk.emplace();
    std::copy(bytes.begin(), bytes.end(), onDisk->begin());
  }
  bytes.resize(std::min(bytes.size(), kTaxDataFileSize));
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t n = CurrentEarnings.Assign(std::span(data, bytes.size()));
  CurrentCapital.Assign(std::span(data + n, bytes.size() - n));
  return true;
}

bool SaveCompanyTaxData() {
  bool ok = true;
  if (!CurrentCompany.empty() && !(unreadableFile && AtDefaults())) {
    store_hooks::Status(kTextSavingTaxData);
    const TFileBytes out = RecordBytes();
    const std::string path = CompanyFilePath(CurrentCompany, kTaxDataFileName);
    int code = atomic_file::kPathNotFound;
    int osError = 0;
    if (!path.empty()) code = atomic_file::WriteFile(path, out, &osError);
    ok = code == atomic_file::kOk;
    if (ok) {
      unreadableFile = false;
      onDisk = out;
    } else {
      store_hooks::Error(CannotWriteMessage(
          dos::UpperName(CurrentCompany) + kCompanyExt + "\\" + kTaxDataFileName,
          WriteFailureReason(osError, code),
          "Die Steuerdaten von "_cp + CurrentCompany + " sind nicht gespeichert."_cp));
    }
  }
  store_hooks::StatusDone();
  return ok;
}

bool SaveChangedCompanyTaxData() {
  if (!CurrentCompany.empty() && onDisk && *onDisk == RecordBytes()) return true;
  return SaveCompanyTaxData();
}

void ConnectCompanyTaxData() {
  RegisterTaxDataHolders();
  CompanyTaxData.Save = SaveCompanyTaxData;
  CompanyTaxData.SaveChanged = SaveChangedCompanyTaxData;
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
