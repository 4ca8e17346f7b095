// The company store: one directory S.MAN per company in the program
// directory (store_hooks::ProgramDir), each holding FISTAMM.GST (the master
// data) and TARVOPG.DAT (the tax data, written by the tax input code).
//
// The frame calls, in this order:
//   start-up step 13: SwitchCompany("")  (after OpenMultiplierStore)
//   shut-down 1-2:    ShutdownCompanyStore()  (before CloseMultiplierStore)
// and wires the tax data first: ConnectCompanyTaxData() of taxinput.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "companies/company_master.h"
#include "companies/company_master_rec.h"

class TStringCollection;

inline constexpr const char* kCompanyExt = ".MAN";
inline constexpr const char* kMasterFileName = "FISTAMM.GST";
inline constexpr std::size_t kMasterFileSize = 174;  // type word + record

// The short name of the open company; empty when none is open.
inline std::string CurrentCompany;
// The master data of the open company.
inline TCompanyMasterRec CurrentMaster;

// True for 1 to 8 characters of the short-name set: codes 34-39, 45, 48-57,
// 64-90, 94-125 and 127-255 of code page 437.
bool IsShortNameChar(unsigned char c);
bool IsValidShortName(std::string_view s);

// Host path of S's directory, found whatever its letter case on disk (in
// capitals when it does not exist). Empty for an invalid short name, so no
// path outside the store can be built from one.
std::string CompanyDirPath(std::string_view shortName);
// Host path of a file in S's directory, found the same way; empty as above.
std::string CompanyFilePath(std::string_view shortName, std::string_view fileName);

// Reads S's master file (read-only) into CurrentMaster. False, with
// CurrentMaster unchanged, when the file is missing, unreadable, shorter than
// 174 bytes or does not start with type 3005.
bool ReadMaster(std::string_view shortName);
// Reads S's master record without touching CurrentMaster. Its short name is
// always S's directory name, whatever the file holds.
std::optional<TCompanyMasterRec> ReadMasterRecord(std::string_view shortName);

// Writes M atomically: into the open company's directory when M is the open
// company's record (whatever short name it holds), else into the existing
// directory named by M's short name (made by the new-company command). On
// success CurrentMaster := M and the company line is told. On failure the
// error is shown and nothing changes; an empty directory of a new company is
// removed again.
bool WriteMaster(const TCompanyMaster& m);

// Line1 + " " + Line2 of S's master file; nullopt when it cannot be read.
std::optional<std::string> CompanyListLine(std::string_view shortName);

// The company list: each item is the short name in capitals filled with
// blanks to 8 characters, two blanks and the first 30 characters of its list
// line, sorted. Directories without a readable master file and names that
// are not a valid short name with ".MAN" are not companies and are skipped.
struct TCompanyListRec {
  std::unique_ptr<TStringCollection> Items;
  std::int16_t Focused = 0;
};
void EnumerateCompanies(TCompanyListRec& rec);

// How the store reaches the tax data of a company (wired by taxinput, which
// lies above this folder). Save returns false when the records could not be
// written; it has then told the user. Load returns false when the company's
// file exists but cannot be read; SwitchCompany tells the user.
struct TCompanyTaxDataHandlers {
  std::function<bool()> Save;
  std::function<bool()> SaveChanged;  // at shut-down; Save when not set
  std::function<bool()> Load;
};
inline TCompanyTaxDataHandlers CompanyTaxData;

// Makes S the open company: writes the settings and tax data of the open one
// first, then reads settings, tax data and master data of S. False when the
// open company's tax data could not be written: the switch does not happen.
// When S's master file cannot be read, no company is left open and the user
// is told; when its tax data file exists but cannot be read, S is open with
// empty tax data and the user is told.
bool SwitchCompany(std::string_view shortName);

// Shut-down steps 1-2: the settings file and the open company's tax data
// (through SaveChanged: unchanged data is not written again). A write
// failure of either has been shown; the shut-down goes on.
void ShutdownCompanyStore();
