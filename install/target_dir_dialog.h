// The choice of the target directory, with the free space of its drive and
// the space the installation needs.
#pragma once

#include <string>

#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"

class TInstallData;
class TStaticText;

// Shows the path in capitals after every key and follows a change of its
// first character, the drive letter.
class TTargetDirLine : public TInputLine {
 public:
  explicit TTargetDirLine(const TRect& bounds) : TInputLine(bounds, 240) {}
  void HandleEvent(TEvent& event) override;
};

class TTargetDirDialog : public TDialog {
 public:
  // Proposes "C:" and the script's directory; sets TotalSize.
  explicit TTargetDirDialog(const TInstallData& script);
  // cmOK accepts only a path that is valid, on a ready drive, not the
  // source directory, and either new (then made) or confirmed; cmCancel
  // only after the cancellation is confirmed.
  bool Valid(uint16_t command) override;

  TTargetDirLine* DirLine = nullptr;
  TStaticText* DriveText = nullptr;
  TStaticText* FreeText = nullptr;
  TStaticText* NeededText = nullptr;
};

// Drops blanks from the path and shows the drive and its free space; a
// letter that names no ready drive leaves what was shown.
void UpdateDriveInfo(TTargetDirDialog& dialog);

// "1.234 KB" in a field of 9 digits, as the dialog shows sizes.
std::string KilobyteText(int64_t bytes);
