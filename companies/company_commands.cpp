#include "companies/company_commands.h"

#include <optional>
#include <string>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_master_dialog.h"
#include "companies/company_select_dialog.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"

namespace {

constexpr int kTextDeleteQuestion = 1;
constexpr int kTextDirectoryNotMade1 = 8;
constexpr int kTextDirectoryNotMade2 = 9;
constexpr int kTextShortNameTaken = 10;
constexpr int kTextNoCompanies = 11;

void Inform(const std::string& text) { MessageBox(text, mfInformation | mfOKButton); }

void AnnounceCurrentCompany() {
  if (!store_hooks::CompanyChanged) return;
  if (CurrentCompany.empty()) {
    store_hooks::CompanyChanged(nullptr);
    return;
  }
  const std::string line = CurrentMaster.ShortName() + " \xB3 " + CurrentMaster.Line1() + " " +
                           CurrentMaster.Line2();
  store_hooks::CompanyChanged(&line);
}

// Short names are compared as DOS compares directory names: "abc" and
// "ABC" are one company.
bool SameCompany(std::string_view a, std::string_view b) {
  return !a.empty() && (UpperCaseDE(a) == UpperCaseDE(b) || dos::SameName(a, b));
}

// The short name in the first 8 characters of a list item.
std::string ShortNameOfItem(const std::string& item) {
  std::string s = item.substr(0, TCompanyMasterRec::kShortNameMax);
  RemoveSpaces(s);
  return s;
}

// Erases what the program keeps in a company directory and the directory
// itself. False when something is left behind (a file that cannot be
// erased, or a subdirectory the program did not make).
bool RemoveCompanyDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  DeleteFiles(dir, "*.*");
  return dos::RmDir(dir) == 0;
}

uint16_t RunMasterDialog(TCompanyMasterRec& rec) {
  return TProgram::application->ExecuteDialog(std::make_unique<TCompanyMasterDialog>(),
                                              rec.Bytes().data());
}

}  // namespace

bool RequireCompany() {
  if (CurrentCompany.empty()) CmOpenCompany();
  return !CurrentCompany.empty();
}

void CmOpenCompany() {
  if (!TProgram::application || !TProgram::deskTop) return;
  TCompanyListRec rec;
  EnumerateCompanies(rec);
  if (!rec.Items || rec.Items->Count() == 0) {
    Inform(store_hooks::TextOf(kTextNoCompanies));
    return;
  }
  // Run by hand rather than through ExecuteDialog: the chosen item lives in
  // the dialog's list, which a deletion may have replaced, and the dialog
  // disposes of that list itself.
  auto dialog = TProgram::application->ValidView(std::make_unique<TCompanySelectDialog>());
  if (!dialog) return;
  dialog->TakeList(rec);
  if (TProgram::deskTop->ExecView(dialog.get()) != cmOK) return;
  const std::string shortName = ShortNameOfItem(dialog->FocusedItem());
  dialog.reset();
  if (shortName.empty()) return;
  // A switch that could not save the open company's tax data leaves that
  // company open; the user has been told.
  if (!SwitchCompany(shortName)) return;
  if (!CurrentCompany.empty()) AnnounceCurrentCompany();
}

void CmDeleteCompany(TDialog* selectDialog) {
  auto* dialog = dynamic_cast<TCompanySelectDialog*>(selectDialog);
  if (!dialog) return;
  const std::string shortName = ShortNameOfItem(dialog->FocusedItem());
  // Only a valid short name gives a path, so nothing outside the program
  // directory can be reached through a list item.
  const std::string dir = CompanyDirPath(shortName);
  if (dir.empty()) return;
  if (GermanMessageBox("\3" + store_hooks::TextOf(kTextDeleteQuestion),
                       gmConfirmation | gmNoButton | gmYesButton) != cmYes)
    return;

  // A master file that cannot be read names no municipality: the deletion
  // goes on without releasing one.
  const std::optional<TCompanyMasterRec> master = ReadMasterRecord(shortName);
  const bool removed = RemoveCompanyDirectory(dir);
  // Whatever is left of the directory, the company is gone once its master
  // file is: only then does it give its municipality back.
  const bool gone = !ReadMasterRecord(shortName);
  if (gone && master && !master->Municipality().empty())
    ReleaseMultiplierReference(master->Municipality());
  if (!removed) {
    GermanMessageBox("\3Das Mandantenverzeichnis\r"_cp + dos::HostToCp437(dir) +
                         "\rkonnte nicht vollständig gelöscht werden."_cp,
                     gmError | gmOKButton);
  }
  if (gone && SameCompany(shortName, CurrentCompany)) {
    CurrentCompany.clear();
    AnnounceCurrentCompany();
  }

  TCompanyListRec rec;
  EnumerateCompanies(rec);
  const bool empty = !rec.Items || rec.Items->Count() == 0;
  dialog->TakeList(rec);
  if (empty) {
    Message(dialog, evCommand, cmClose, nullptr);
    if (!CurrentCompany.empty()) {
      CurrentCompany.clear();
      AnnounceCurrentCompany();
    }
  }
}

void CmNewCompany() {
  if (!TProgram::application) return;
  TCompanyMaster m;
  for (;;) {
    if (RunMasterDialog(m.Rec) != cmOK) return;
    const std::string shortName = m.Rec.ShortName();
    // The validator lets nothing else through; a name that could still name
    // a path outside the program directory is simply asked for again.
    if (!IsValidShortName(shortName)) {
      m.Rec.SetShortName("");
      continue;
    }
    if (dos::LookupExisting(store_hooks::ProgramDir, UpperCaseDE(shortName) + kCompanyExt)) {
      Inform(store_hooks::TextOf(kTextShortNameTaken));
      m.Rec.SetShortName("");
      continue;
    }
    const std::string dir = CompanyDirPath(shortName);
    if (dos::MkDir(dir) != 0) {
      Inform(store_hooks::TextOf(kTextDirectoryNotMade1) + "\r" +
             dos::HostToCp437(store_hooks::ProgramDir) + UpperCaseDE(shortName) + kCompanyExt +
             "\r" + store_hooks::TextOf(kTextDirectoryNotMade2));
      m.Rec.SetShortName("");
      continue;
    }
    // WriteMaster has told the user and removed the empty directory again.
    if (!WriteMaster(m)) {
      m.Rec.SetShortName("");
      continue;
    }
    if (!m.Rec.Municipality().empty()) AddMultiplierReference(m.Rec.Municipality());
    if (!SwitchCompany(shortName)) {
      // The open company could not be saved and stays open: its master data
      // and line come back in place of the new company's.
      if (!CurrentCompany.empty()) ReadMaster(CurrentCompany);
      AnnounceCurrentCompany();
    }
    return;
  }
}

void CmSaveCompany() {
  // The tax data code shows text 17 while it writes and tells the user when
  // the file cannot be written.
  if (!CurrentCompany.empty() && CompanyTaxData.Save) CompanyTaxData.Save();
  store_hooks::StatusDone();
}

void CmCompanyMaster() {
  if (!TProgram::application || !RequireCompany()) return;
  TCompanyMaster m(CurrentMaster);
  if (RunMasterDialog(m.Rec) != cmOK) return;
  const std::string oldMunicipality = CurrentMaster.Municipality();
  const std::string newMunicipality = m.Rec.Municipality();
  // The counts move only once the master file holds the new municipality,
  // so a failed write leaves both as they were.
  if (!WriteMaster(m)) return;
  if (newMunicipality != oldMunicipality) {
    if (!oldMunicipality.empty()) ReleaseMultiplierReference(oldMunicipality);
    if (!newMunicipality.empty()) AddMultiplierReference(newMunicipality);
  }
}
