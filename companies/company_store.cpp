/*
 * Keeps the companies' master files and carries out the switch from one open company to another.
 * Company paths are built from checked short names, and ReadMasterRecord does the checking of a
 * file, so the list and the open company see the same records. CurrentCompany and CurrentMaster
 * are shared state. The tax data handlers take no argument, so CurrentCompany has to be right
 * before one is called; CurrentMaster may still hold an earlier record when CurrentCompany is
 * empty.
 */
#include "companies/company_store.h"

#include <sys/stat.h>

#include <array>
#include <span>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/find_file.h"
#include "platform/dos/host_names.h"
#include "platform/tv/collection.h"
#include "settings/settings_file.h"

namespace {

constexpr int kTextReadingMaster = 7;
constexpr int kTextWritingMaster = 14;
// 3005 is 0BBD in hex and is stored low byte first, so a file starts with BD 0B.
constexpr std::uint8_t kMasterTypeLow = TCompanyMaster::kStreamType & 0xFF;   // BD
constexpr std::uint8_t kMasterTypeHigh = TCompanyMaster::kStreamType >> 8;    // 0B
constexpr char kBar = static_cast<char>(179);

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CompanyLineText(const TCompanyMasterRec& r) {
  return r.ShortName() + " " + kBar + " " + r.Line1() + " " + r.Line2();
}

void AnnounceCompany(const std::string* text) {
  if (store_hooks::CompanyChanged) store_hooks::CompanyChanged(text);
}

// True when M is the record of the open company: its file then goes into the
// open company's directory, whatever short name the record holds.
bool IsOpenCompanysRecord(const TCompanyMasterRec& r) {
  // A failed switch clears CurrentCompany but not CurrentMaster, so without this test a leftover
  // record could still match.
  if (CurrentCompany.empty()) return false;
  const std::string s = r.ShortName();
  return dos::SameName(s, CurrentMaster.ShortName()) || dos::SameName(s, CurrentCompany);
}

}  // namespace

// The set leaves out the blank, the dot, both slashes, the colon and the wildcards * and ?, so a
// valid name is a single path component.
bool IsShortNameChar(unsigned char c) {
  return (c >= 34 && c <= 39) || c == 45 || (c >= 48 && c <= 57) || (c >= 64 && c <= 90) ||
         (c >= 94 && c <= 125) || c >= 127;
}

bool IsValidShortName(std::string_view s) {
  if (s.empty() || s.size() > TCompanyMasterRec::kShortNameMax) return false;
  for (char c : s)
    if (!IsShortNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string CompanyDirPath(std::string_view shortName) {
  if (!IsValidShortName(shortName)) return {};
  return dos::FindExisting(store_hooks::ProgramDir, std::string(shortName) + kCompanyExt);
}

std::string CompanyFilePath(std::string_view shortName, std::string_view fileName) {
  if (!IsValidShortName(shortName)) return {};
  return dos::FindExisting(store_hooks::ProgramDir,
                           std::string(shortName) + kCompanyExt + "/" + std::string(fileName));
}

std::optional<TCompanyMasterRec> ReadMasterRecord(std::string_view shortName) {
  const std::string path = CompanyFilePath(shortName, kMasterFileName);
  std::string bytes;
  if (path.empty() || !atomic_file::ReadFile(path, bytes, kMasterFileSize)) return std::nullopt;
  // The length is tested first because an empty file has no bytes[0]. The casts matter where char
  // is signed: BD would be negative there and not equal to 189.
  if (bytes.size() < kMasterFileSize || static_cast<std::uint8_t>(bytes[0]) != kMasterTypeLow ||
      static_cast<std::uint8_t>(bytes[1]) != kMasterTypeHigh)
    return std::nullopt;
  TCompanyMasterRec rec;
  rec.Assign(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2,
                       TCompanyMasterRec::kSize));
  // The short name is the directory's name. One that could not have been
  // typed, or that names another company (a directory copied outside the
  // program), is not trusted: the directory's name stands in for it, so the
  // open company's record never passes for another company's.
  if (!IsValidShortName(rec.ShortName()) || !dos::SameName(rec.ShortName(), shortName))
    rec.SetShortName(dos::UpperName(shortName));
  return rec;
}

bool ReadMaster(std::string_view shortName) {
  store_hooks::Status(kTextReadingMaster);
  auto rec = ReadMasterRecord(shortName);
  if (!rec) return false;
  CurrentMaster = *rec;
  return true;
}

bool WriteMaster(const TCompanyMaster& m) {
  store_hooks::Status(kTextWritingMaster);
  const bool existing = IsOpenCompanysRecord(m.Rec);
  const std::string shortName = existing ? CurrentCompany : m.Rec.ShortName();
  const std::string dir = CompanyDirPath(shortName);
  // A missing directory, or the empty path of an invalid name, keeps this value and so ends in the
  // same error branch as a failed write.
  int result = atomic_file::kPathNotFound;
  if (IsDirectory(dir)) {
    std::array<std::uint8_t, kMasterFileSize> out{};
    out[0] = kMasterTypeLow;
    out[1] = kMasterTypeHigh;
    for (std::size_t i = 0; i < TCompanyMasterRec::kSize; ++i) out[2 + i] = m.Rec.Bytes()[i];
    result = atomic_file::WriteFile(dos::FindExisting(dir, kMasterFileName), out);
  }
  if (result != atomic_file::kOk) {
    // A new company's directory holds nothing yet; rmdir leaves any other.
    if (!existing && IsDirectory(dir)) dos::RmDir(dir);
    store_hooks::Error("\3Die Stammdaten von "_cp + shortName +
                       "\rkonnten nicht gespeichert werden."_cp);
    return false;
  }
  // Reached only after the file is written, so a failure leaves the old record in memory.
  // CurrentCompany stays as it is, even for a new company.
  CurrentMaster = m.Rec;
  const std::string line = CompanyLineText(CurrentMaster);
  AnnounceCompany(&line);
  return true;
}

std::optional<std::string> CompanyListLine(std::string_view shortName) {
  auto rec = ReadMasterRecord(shortName);
  if (!rec) return std::nullopt;
  return rec->Line1() + " " + rec->Line2();
}

void EnumerateCompanies(TCompanyListRec& rec) {
  rec.Items = std::make_unique<TStringCollection>(20, 5);
  rec.Focused = 0;
  std::string remembered;
  dos::SearchRec sr;
  for (int rc = dos::FindFirst(store_hooks::ProgramDir, "*.MAN", dos::faDirectory, sr);
       rc == dos::kOk; rc = dos::FindNext(sr)) {
    // The search can also return plain files, so a file called Y.MAN has to be dropped here.
    if ((sr.attr & dos::faDirectory) == 0) continue;
    // Splits at the first dot: A.B.MAN gives the extension .B.MAN and is skipped.
    const std::size_t dot = sr.name.find('.');
    if (dot == std::string::npos || !dos::SameName(sr.name.substr(dot), kCompanyExt)) continue;
    const std::string shortName = sr.name.substr(0, dot);
    if (!IsValidShortName(shortName)) continue;
    const auto line = CompanyListLine(shortName);
    if (!line) continue;
    std::string item = dos::UpperName(shortName);
    item.resize(8, ' ');
    item += "  " + line->substr(0, 30);
    // The text is kept, not the position, because later inserts into the sorted list can shift it;
    // the index is looked up at the end.
    if (!CurrentCompany.empty() && dos::SameName(shortName, CurrentCompany)) remembered = item;
    rec.Items->Insert(std::move(item));
  }
  if (!remembered.empty()) {
    int index = 0;
    if (rec.Items->Search(remembered, index)) rec.Focused = static_cast<std::int16_t>(index);
  }
}

bool SwitchCompany(std::string_view shortName) {
  std::string s(shortName);
  RemoveSpaces(s);
  // Cuts rather than refuses: MUELLER12 becomes MUELLER1.
  if (s.size() > 8) s.resize(8);
  if (!CurrentCompany.empty()) {
    // Must run before CurrentCompany changes, as both saves belong to the company being left. If
    // the tax data fails, the settings are already written but the company stays open.
    SaveSettings(CurrentCompany);
    if (CompanyTaxData.Save && !CompanyTaxData.Save()) return false;
  }
  CurrentCompany = IsValidShortName(s) ? s : std::string();
  // Only a name that could have been typed opens a company: the file may
  // have been written by anything.
  const std::string stored = ReadSettings();
  if (CurrentCompany.empty() && IsValidShortName(stored)) CurrentCompany = stored;
  // The result is held back until the master data has been read, so an unreadable master file
  // gives one message, not two.
  const bool taxDataRead = !CompanyTaxData.Load || CompanyTaxData.Load();
  if (!CurrentCompany.empty() && !ReadMaster(CurrentCompany)) {
    const std::string failed = CurrentCompany;
    CurrentCompany.clear();
    // The first Load ran under the failed name; this one runs with no company open.
    if (CompanyTaxData.Load) CompanyTaxData.Load();
    AnnounceCompany(nullptr);
    store_hooks::Error("\3Die Stammdaten von "_cp + failed + "\rsind nicht lesbar."_cp);
    return true;
  }
  // Zeros shown without a word would pass for the company's figures.
  if (!taxDataRead)
    store_hooks::Error("\3Die Steuerdaten von "_cp + CurrentCompany + "\rsind nicht lesbar."_cp);
  return true;
}

void ShutdownCompanyStore() {
  // Runs with an empty name too, so after a failed switch the next start finds no company to
  // reopen.
  SaveSettings(CurrentCompany);
  if (CompanyTaxData.SaveChanged)
    CompanyTaxData.SaveChanged();
  else if (CompanyTaxData.Save)
    CompanyTaxData.Save();
}
