/*
 * Takes the user from the welcome to the final message and turns the outcome into an exit code.
 * Init prepares streams, texts, drives, script and dialogs and sets ready_ last; Run does nothing
 * without it. The copy engine works inside Run and calls back through the TCopyUi methods, whose
 * PumpEvents keeps keys, redraws and signals alive meanwhile. Cancelling goes the other way:
 * HandleEvent and Idle just set Engine->Cancelled, and the copy loop stops by itself.
 */
#include "install/install_app.h"

#include <chrono>
#include <cstdlib>

#include "common/cp_literal.h"
#include "common/german_framework_texts.h"
#include "common/german_message_box.h"
#include "common/guarded_button.h"
#include "common/hardware_helpers.h"
#include "common/keep_focus_list_box.h"
#include "common/stream_error.h"
#include "common/value_text.h"
#include "install/copy_dialog.h"
#include "install/install_commands.h"
#include "install/install_dialogs.h"
#include "install/install_drives.h"
#include "install/install_script.h"
#include "install/install_state.h"
#include "install/progress_bar.h"
#include "install/target_dir_dialog.h"
#include "platform/term/terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/frame.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/message_box.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/stream_registration.h"
#include "platform/tv/window.h"

TInstallApp::TInstallApp(term::Terminal& terminal, std::string installerDir)
    : TApplication(terminal), installerDir_(std::move(installerDir)) {}

// The script is reached through the global InstallData and not a member, so it has to be released
// by hand.
TInstallApp::~TInstallApp() { DisposeInstallScript(); }

std::unique_ptr<TStatusLine> TInstallApp::InitStatusLine(TRect) { return nullptr; }
std::unique_ptr<TMenuBar> TInstallApp::InitMenuBar(TRect) { return nullptr; }

// A one-row window without a frame, as a frame would take up the whole row. The frame pointer is
// cleared along with the view, and with no options or flags the row can't be selected, moved or
// closed. The empty text paints the row until Init puts the real text over it.
TWindow* TInstallApp::LineWindow(int y, int16_t palette) {
  auto w = std::make_unique<TWindow>(TRect(0, y, size.x, y + 1), "", wnNoNumber);
  w->Delete(w->frame);
  w->frame = nullptr;
  w->options = 0;
  w->flags = 0;
  w->state &= ~sfShadow;
  w->palette = palette;
  w->Insert(std::make_unique<TStaticText>(w->GetExtent(), ""));
  return Insert(std::move(w));
}

// Runs again for each app made in one process, as in the tests, so the registrations must bear
// being repeated.
void RegisterInstallerTypes() {
  RegisterViews();
  RegisterDialogs();
  RegisterCollections();
  RegisterMenus();
  RegisterApp();
  // The input controls shared with the program are known to the stream
  // system here too, although the installer makes none of them.
  RegisterValueText();
  RegisterKeepFocusListBox();
  RegisterGuardedButton();
}

void TInstallApp::Init() {
  InstallStreamErrorReporting();
  RegisterInstallerTypes();
  UseGermanFrameworkTexts();
  TApplication::Init();
  // Both lines exist before the script is read, so a script error appears on a finished screen;
  // their texts come from the script and follow later.
  titleLine_ = LineWindow(0, wpBlueWindow);
  rightsLine_ = LineWindow(size.y - 1, wpGrayWindow);

  SourceHostDir = installerDir_;
  SourceDir = SetUpInstallDrives(installerDir_);
  // Returning here leaves ready_ false and Engine null: Run returns at once and ExitCode gives
  // kInstallNotCompleted.
  if (!ReadInstallScript(installerDir_)) {
    GermanMessageBox("\3Die Datei \"INSTALL.INI\" fehlt oder ist defekt!", 0x401);
    return;
  }
  const TInstallData& script = *InstallData;
  titleLine_->Insert(std::make_unique<TStaticText>(
      titleLine_->GetExtent(),
      "\3" + script.ProductName + " " + script.ProductSuffix + " - Installation"));
  rightsLine_->Insert(std::make_unique<TStaticText>(
      rightsLine_->GetExtent(), " " + script.RightsHolder + " Alle Rechte vorbehalten."));

  TargetDialog = std::make_unique<TTargetDirDialog>(script);
  CopyDialog = static_cast<TCopyDialog*>(InsertWindow(std::make_unique<TCopyDialog>()));
  Engine = std::make_unique<TCopyEngine>(script, *this);
  // Failure is assumed until CopyAllFiles returns true, so every way of leaving early counts as
  // not completed.
  InstallFailed = true;
  ready_ = TargetDialog && CopyDialog;
}

// Good for one call: TargetDialog is moved into ExecuteDialog. Cancelling the welcome skips the
// target dialog too.
void TInstallApp::Run() {
  if (!ready_) return;
  if (ShowWelcome(InstallData->ProductName) &&
      ExecuteDialog(std::move(TargetDialog), nullptr) == cmOK) {
    // Engine was built in Init, before the user had chosen a target, so it gets the paths and the
    // total now.
    Engine->SourceDir = SourceDir;
    Engine->TargetDir = TargetDir;
    Engine->TotalSize = TotalSize;
    copying_ = true;
    if (Engine->CopyAllFiles()) InstallFailed = false;
    copying_ = false;
  }
  // After a termination signal no message box may wait for a key.
  if (terminated_) return;
  std::string text;
  if (InstallFailed) {
    text = "\3Die Installation wurde abgebrochen, bevor sie vollständig ausgeführt werden konnte."_cp;
  } else {
    Beep();
    text = Engine->NotAllInstalled
               ? "\3Es konnten nicht alle benötigten Dateien installiert werden!"_cp
               : "\3Die Installation konnte erfolgreich abgeschlossen werden.";
  }
  MessageBox(text, mfInformation | mfOKButton);
}

// ready_ is tested first because Engine exists only after a complete Init.
int TInstallApp::ExitCode() const {
  if (!ready_ || InstallFailed || terminated_) return kInstallNotCompleted;
  return Engine->NotAllInstalled ? kInstallMissingFiles : kInstallCompleted;
}

// Runs inside PumpEvents during a copy, so the copy stands still while the question is open. The
// event is cleared after a "no" as well, else PumpEvents would pass it to EventError.
void TInstallApp::HandleEvent(TEvent& event) {
  if (event.what == evCommand && event.message.command == cmCancelCopy) {
    if (::ConfirmCancel() && Engine) Engine->Cancelled = true;
    ClearEvent(event);
  }
  TApplication::HandleEvent(event);
}

void TInstallApp::Idle() {
  TApplication::Idle();
  if (!term::TakePendingTerminationSignal()) return;
  // Between the dialogs nothing is half done; during the copy the current
  // file's temporary file goes first, which the loop does once cancelled.
  if (!copying_ || TView::theTopView) std::exit(kInstallNotCompleted);
  // Makes Run skip the final message and ExitCode report an incomplete installation.
  terminated_ = true;
  Engine->Cancelled = true;
}

// The :: picks the free functions; without it each of these methods would call itself without end.
uint16_t TInstallApp::ErrorBox(const std::string& text) { return ::ErrorBox(text); }
uint16_t TInstallApp::SkipErrorBox(const std::string& text) { return ::SkipErrorBox(text); }
uint16_t TInstallApp::OlderFileBox(const std::string& text) { return ::OlderFileBox(text); }
bool TInstallApp::ConfirmCancel() { return ::ConfirmCancel(); }

// Handles what is waiting and returns, never blocking the copy. Idle is called when no event is
// waiting, which is how a termination signal is noticed between blocks.
void TInstallApp::PumpEvents() {
  if (!EventAvail()) Idle();
  TEvent event;
  while (EventAvail()) {
    GetEvent(event);
    HandleEvent(event);
    if (event.what != evNothing) EventError(event);
  }
  CollectDestroyedViews();
  // The copy pumps after every block; the terminal needs the screen only as
  // often as an eye can follow it.
  const auto now = std::chrono::steady_clock::now();
  // At 20 ms this is at most 50 flushes a second; what is drawn in between goes out with a later
  // one.
  if (now - lastFlush_ >= kFlushInterval) {
    Flush();
    lastFlush_ = now;
  }
}

void TInstallApp::ShowCopyDialog(int64_t total) {
  // Total is set first, as SetValue is measured against it.
  CopyDialog->Bar->Total = total;
  CopyDialog->Bar->SetValue(0);
  CopyDialog->Show();
  CopyDialog->Select();
}

// Hidden but not destroyed: CopyDialog stays valid for later calls.
void TInstallApp::HideCopyDialog() { CopyDialog->Hide(); }

void TInstallApp::ShowPaths(const std::string& source, const std::string& target) {
  CopyDialog->SourceText->text = source;
  CopyDialog->TargetText->text = target;
  // Assigning text changes nothing on the screen until the view is drawn.
  CopyDialog->SourceText->DrawView();
  CopyDialog->TargetText->DrawView();
}

void TInstallApp::SetProgress(int64_t done) { CopyDialog->Bar->SetValue(done); }
