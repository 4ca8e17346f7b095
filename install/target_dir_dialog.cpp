/*
 * Lets the user choose where to install and checks the choice. The constructor proposes a path and
 * sums the script's file sizes into the shared TotalSize. While the user types, HandleEvent puts
 * the path in capitals and calls UpdateDriveInfo when its first character changes. On cmOK, Valid
 * stores the text in the shared TargetDir, then tests a normalized copy step by step and creates
 * the directory last.
 */
#include "install/target_dir_dialog.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/number_helpers.h"
#include "common/text_helpers.h"
#include "install/install_dialogs.h"
#include "install/install_drives.h"
#include "install/install_paths.h"
#include "install/install_script.h"
#include "install/install_state.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/static_text.h"

namespace {

// Drive number of a letter (A = 1), 0 for anything else.
int DriveNumber(char c) {
  const char up = UpCaseDE(c);
  return up >= 'A' && up <= 'Z' ? up - 'A' + 1 : 0;
}

// Expects a drive from 1 to 26; 3 gives "C:". It only sets the texts, so a caller whose dialog is
// already visible must redraw both views.
void ShowDrive(TTargetDirDialog& d, int drive) {
  const int64_t free = InstallDrives().DiskFree(static_cast<uint8_t>(drive));
  d.FreeText->text = KilobyteText(free);
  d.DriveText->text = std::string(1, static_cast<char>('A' + drive - 1)) + ':';
}

void Refuse(const std::string& text) { GermanMessageBox(text, 0x401); }

}  // namespace

std::string KilobyteText(int64_t bytes) {
  // The division drops the remainder: 4096 bytes give 4, 1023 bytes give 0.
  return FormatAmount(std::to_string(bytes / 1024), 0, 9) + "KB";
}

void TTargetDirLine::HandleEvent(TEvent& event) {
  const std::string before = data;
  TInputLine::HandleEvent(event);
  data = UpperCaseDE(data);
  DrawView();
  // The emptiness test comes first, so the first characters are compared only when both texts have
  // one.
  const bool firstChanged =
      before.empty() != data.empty() || (!data.empty() && before[0] != data[0]);
  if (firstChanged)
    if (auto* dialog = dynamic_cast<TTargetDirDialog*>(owner)) UpdateDriveInfo(*dialog);
}

void UpdateDriveInfo(TTargetDirDialog& d) {
  TInputLine& line = *d.DirLine;
  const size_t before = line.data.size();
  RemoveSpaces(line.data);
  if (line.data.size() != before) {
    // The cursor moves back by the number of blanks removed, but not below 0; the selection is
    // dropped because its positions may no longer fit the shorter text.
    line.curPos = std::max(0, line.curPos - static_cast<int>(before - line.data.size()));
    line.selStart = line.selEnd = 0;
    line.DrawView();
  }
  if (line.data.empty()) return;
  const int drive = DriveNumber(line.data[0]);
  if (drive == 0 || InstallDrives().DiskSize(static_cast<uint8_t>(drive)) < 0) return;
  ShowDrive(d, drive);
  d.FreeText->DrawView();
  d.DriveText->DrawView();
}

TTargetDirDialog::TTargetDirDialog(const TInstallData& script)
    : TDialog(TRect(0, 0, 55, 17), "Zielverzeichnis") {
  options |= ofCentered;
  Insert(std::make_unique<TStaticText>(
      TRect(3, 2, 52, 4), script.ProductName + " wird in folgendes Verzeichnis kopiert:"));
  DirLine = Insert(std::make_unique<TTargetDirLine>(TRect(21, 5, 52, 6)));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 20, 6), "~Z~ielverzeichnis:", DirLine));
  Insert(std::make_unique<TStaticText>(
      TRect(3, 7, 52, 10),
      "Um in ein anderes Laufwerk/Verzeichnis zu installieren, geben Sie bitte oben den "
      "entsprechenden Pfad ein."));
  Insert(std::make_unique<TStaticText>(TRect(18, 11, 32, 12), "Verfügbar auf "_cp));
  DriveText = Insert(std::make_unique<TStaticText>(TRect(32, 11, 34, 12), ""));
  FreeText = Insert(std::make_unique<TStaticText>(TRect(38, 11, 52, 12), ""));
  Insert(std::make_unique<TStaticText>(TRect(18, 12, 37, 13), "Insgesamt benötigt:"_cp));
  NeededText = Insert(std::make_unique<TStaticText>(TRect(38, 12, 52, 13), ""));
  Insert(std::make_unique<TButton>(TRect(3, 14, 13, 16), "~W~eiter", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(14, 14, 27, 16), "~A~bbrechen", cmCancel, bfNormal));
  DirLine->Select();

  // A script directory of \TARVO becomes C:\TARVO, cut to the length the line can hold.
  DirLine->data = ("C:" + script.DefaultTargetDir).substr(0, static_cast<size_t>(DirLine->maxLen));
  const int drive = DriveNumber(DirLine->data[0]);
  if (drive != 0 && InstallDrives().DiskFree(static_cast<uint8_t>(drive)) >= 0)
    ShowDrive(*this, drive);
  // TotalSize is global, so it starts from 0 here; otherwise a second dialog would add to the
  // first one's sum.
  TotalSize = 0;
  for (int i = 0; i < script.FileCount; ++i) TotalSize += script.File(i).FileSize;
  NeededText->text = KilobyteText(TotalSize);
}

bool TTargetDirDialog::Valid(uint16_t command) {
  // The dialog is hidden while the question is asked and returns only if the user goes on with the
  // installation.
  if (command == cmCancel) {
    Hide();
    const bool cancel = ConfirmCancel();
    if (!cancel) Show();
    return cancel;
  }
  if (command != cmOK) return TDialog::Valid(command);

  // Keeps the path as typed, in capitals, before NormalizePath changes the copy; it is set even if
  // a check below refuses the path.
  TargetDir = UpperCaseDE(DirLine->data);
  std::string p = DirLine->data;
  // A true result means that the path cannot be used.
  if (NormalizePath(p)) {
    Refuse("\3Verzeichnispfad ungültig!"_cp);
    return false;
  }
  if (FileExistsAt(p)) {
    Refuse("\3Eine Datei mit dem als Zielverzeichnis angegebenen Namen existiert bereits!");
    return false;
  }
  // The length is tested first, so that p[1] exists when it is read.
  if (p.size() < 2 || p[1] != ':' || !DriveReady(p[0])) {
    Refuse("\3Laufwerk nicht bereit\r\3oder ungültig!"_cp);
    return false;
  }
  if (DirExists(p)) {
    // SourceDir may end in a backslash where p does not, so both forms are compared before the
    // host directories.
    if (SourceDir == p || SourceDir == p + '\\' || SameHostDir(p, SourceHostDir)) {
      Refuse("\3Die Installation ins Quellverzeichnis ist nicht möglich!"_cp);
      return false;
    }
    // The root of a drive, "C:" or "C:\", is accepted without the question about an existing
    // directory.
    if (p.size() < 3 || (p.size() == 3 && p[2] == '\\')) return true;
    return GermanMessageBox("\3Das Zielverzeichnis \"" + p + "\" existiert bereits! " +
                                "Trotzdem installieren?",
                            0x303) == cmYes;
  }
  if (!CreatePath(p)) {
    Refuse("\3Pfad kann nicht angelegt werden!");
    return false;
  }
  return true;
}
