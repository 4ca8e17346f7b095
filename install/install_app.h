// The installer: no menu bar, no status line and no free event loop, but a
// fixed sequence of welcome, target directory, copy and final message, with
// the product's title line on top and its rights line at the bottom.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "install/copy_engine.h"
#include "platform/tv/program.h"

class TCopyDialog;
class TTargetDirDialog;
class TStaticText;
class TWindow;

// Exit codes of the installer.
inline constexpr int kInstallCompleted = 0;
inline constexpr int kInstallNotCompleted = 1;
inline constexpr int kInstallMissingFiles = 2;

// The stream types the installer knows: the framework's, and the input
// controls it shares with the program.
void RegisterInstallerTypes();

class TInstallApp : public TApplication, public TCopyUi {
 public:
  // installerDir: the host directory the installer runs from, ending "/".
  TInstallApp(term::Terminal& terminal, std::string installerDir);
  ~TInstallApp() override;

  // The framework's start, the title and rights lines, the drives, the
  // script and both dialogs. A missing or defective script is reported
  // here, and Run then does nothing.
  void Init() override;
  std::unique_ptr<TStatusLine> InitStatusLine(TRect r) override;
  std::unique_ptr<TMenuBar> InitMenuBar(TRect r) override;
  void Run() override;
  void HandleEvent(TEvent& event) override;
  // A hang-up or SIGTERM ends the installer; during the copy only once the
  // current file's temporary file is gone.
  void Idle() override;

  bool Ready() const { return ready_; }
  int ExitCode() const;

  // TCopyUi: the real dialogs and the copy dialog.
  uint16_t ErrorBox(const std::string& text) override;
  uint16_t SkipErrorBox(const std::string& text) override;
  uint16_t OlderFileBox(const std::string& text) override;
  bool ConfirmCancel() override;
  void PumpEvents() override;
  void ShowCopyDialog(int64_t total) override;
  void HideCopyDialog() override;
  void ShowPaths(const std::string& source, const std::string& target) override;
  void SetProgress(int64_t done) override;

  bool InstallFailed = true;
  std::unique_ptr<TTargetDirDialog> TargetDialog;
  TCopyDialog* CopyDialog = nullptr;  // owned by the desktop
  std::unique_ptr<TCopyEngine> Engine;

 private:
  TWindow* LineWindow(int y, int16_t palette);

  std::string installerDir_;
  TWindow* titleLine_ = nullptr;
  TWindow* rightsLine_ = nullptr;
  bool ready_ = false;
  bool copying_ = false;
  bool terminated_ = false;
  static constexpr std::chrono::milliseconds kFlushInterval{20};
  std::chrono::steady_clock::time_point lastFlush_;
};
