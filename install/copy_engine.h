// Installs the script's files one after the other, with the date check, the
// read-only check and the retry, skip and cancel decisions of the user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "install/copy_one_file.h"
#include "install/install_dirs.h"

class TInstallData;
class TInstallFile;

// What the copy asks of the screen: the three error dialogs, the
// cancellation question, the copy dialog and the events in between.
class TCopyUi {
 public:
  virtual ~TCopyUi() = default;
  // Each returns the command of the button pressed (cmCancel for Esc).
  virtual uint16_t ErrorBox(const std::string& text) = 0;
  virtual uint16_t SkipErrorBox(const std::string& text) = 0;
  virtual uint16_t OlderFileBox(const std::string& text) = 0;
  virtual bool ConfirmCancel() = 0;
  // Handles what the user did meanwhile (the copy dialog's "Abbrechen").
  virtual void PumpEvents() = 0;
  virtual void ShowCopyDialog(int64_t total) = 0;
  virtual void HideCopyDialog() = 0;
  virtual void ShowPaths(const std::string& source, const std::string& target) = 0;
  virtual void SetProgress(int64_t done) = 0;
};

// The messages of the copy, each with the centring mark.
std::string DiskFullText(const std::string& name);
std::string AccessDeniedText(const std::string& name);
std::string TargetUnreadableText(const std::string& name);
std::string SourceUnreadableText(const std::string& name);
std::string TargetNewerText(const std::string& name);
std::string CannotWriteText(const std::string& name);
std::string CannotDeleteText(const std::string& path);

class TCopyEngine {
 public:
  TCopyEngine(const TInstallData& script, TCopyUi& ui);
  ~TCopyEngine();

  // True when the installation was not cancelled. Before the first file the
  // temporary files a killed run left beside the script's files go; after
  // the last one a target without printer definitions gets the samples, and
  // what was installed is synced to the disk.
  bool CopyAllFiles();
  // True when the file (its name and its place in the target) is done with
  // (copied, skipped or cancelled), false when it is to be copied again.
  // Outside a run there is no directory to act on, only the decision.
  bool HandleCopyResult(uint32_t flags, const TInstallFile& file);
  // Erases the temporary file of an unfinished copy, asking to retry when
  // that fails.
  void DeleteTarget(const TInstallFile& file);

  std::string SourceDir;  // DOS form, ends with a backslash
  std::string TargetDir;  // DOS form, in capitals
  int64_t TotalSize = 0;
  int64_t DoneSize = 0;
  bool Cancelled = false;
  // True until a run has begun, so that an installation that never got to
  // copying counts as incomplete.
  bool NotAllInstalled = true;
  bool InstallAllOlder = false;
  bool OverwriteNewer = false;

 private:
  // An error box whose "Abbrechen" asks for confirmation.
  void ErrorDecision(const std::string& text);
  // Returns true when the file is to be skipped.
  bool OlderFileDecision(const std::string& name);
  // Copies the source file sourceSubDir\target.FileName to the place of
  // target, through every retry the user asks for.
  void CopyEntry(const TInstallFile& target, const std::string& sourceSubDir);
  void RemoveStaleTemporaries();
  void InstallSampleDrivers();

  const TInstallData& script_;
  TCopyUi& ui_;
  std::unique_ptr<TInstallDirs> dirs_;  // for one run
};
