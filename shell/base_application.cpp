/*
 * Handles the program's own commands around those of the base application, keeps the desktop in a
 * .DSK file between runs and hands out window numbers. A quit command must first pass a check that
 * can swallow it; the other commands go to the base class first and are handled here only if still
 * pending. The desktop is saved as part of a granted quit. StreamFileName is set only while the
 * desktop file is being worked on and cleared afterwards.
 */
#include "shell/base_application.h"

#include "common/atomic_file.h"
#include "common/german_message_box.h"
#include "common/program_commands.h"
#include "common/stream_error.h"
#include "common/write_failure.h"
#include "platform/dos/program_info.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/window.h"
#include "shell/hint_status_line.h"
#include "shell/screen_corners.h"

TBaseApplication* TBaseApplication::app = nullptr;

TBaseApplication::TBaseApplication(term::Terminal& terminal) : TApplication(terminal) {
  app = this;
}

TBaseApplication::~TBaseApplication() {
  // Another instance may have taken over the pointer since; it must not lose it.
  if (app == this) app = nullptr;
}

void TBaseApplication::Init() {
  TApplication::Init();
  app = this;
  ProgramDir = FindProgramDir();
  DisableCommand(cmScreenMode);
}

std::string TBaseApplication::FindProgramDir() { return dos::ProgramDir(); }

bool TBaseApplication::QuitCheck() {
  if (!SpoolerIdle()) {
    ShowPrintJobs();
    return false;
  }
  // Sent before the desktop is saved, so that whatever it closes is not stored with it.
  Message(deskTop, evCommand, cmClosePrintJobs, nullptr);
  SaveDesktop();
  ShowCursor();
  return true;
}

void TBaseApplication::HandleEvent(TEvent& event) {
  // Asked before the base class sees the command, because that would end the program. Clearing the
  // event is what cancels the quit.
  if (event.what == evCommand && event.message.command == cmQuit && !QuitCheck()) {
    ClearEvent(event);
    return;
  }
  TApplication::HandleEvent(event);
  // A handler that used the event has cleared it, so it is no longer a command here.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmScreenMode: ToggleScreenMode(); break;
    case cmPrinterAssign: ExecPrinterAssign(); break;
    case cmPrintJobs: ShowPrintJobs(); break;
    default: return;
  }
  ClearEvent(event);
}

bool TBaseApplication::LoadDesktop() {
  ShowStatusMessage(" Desktop wird geladen...");
  std::unique_ptr<TDeskTop> loaded;
  {
    // A missing file is normal on a first start, so stream errors stay silent within this scope.
    TStreamErrorsOff off;
    StreamFileName = BaseName + ".DSK";
    TBufStream s(StreamFileName, stOpenRead, 512);
    if (s.Status == stOk) {
      loaded = s.GetAs<TDeskTop>();
      // A stream that failed half-way may have built part of a desktop:
      // none of it is used.
      if (s.Status != stOk) loaded.reset();
    }
    StreamFileName.clear();
  }
  loaded = ValidView(std::move(loaded));
  if (!loaded) {
    PutEvent(TEvent::Command(cmAbout));
    return false;
  }
  // Noted before the old desktop goes, so that the new one takes the same place in the drawing
  // order.
  TView* behind = deskTop ? deskTop->NextView() : nullptr;
  if (deskTop) Delete(deskTop);
  // The stored size may come from another screen mode. The desktop gets the full area less the top
  // and bottom rows: 23 of 25 rows.
  TRect r = GetExtent();
  r.a.y += 1;
  r.b.y -= 1;
  loaded->Locate(r);
  // The raw pointer must be taken before the move below empties loaded.
  deskTop = loaded.get();
  InsertBefore(std::move(loaded), behind);
  return true;
}

void TBaseApplication::SaveDesktop() {
  ShowStatusMessage(" Desktop wird gespeichert...");
  TStreamErrorsOff off;
  StreamFileName = BaseName + ".DSK";
  // Built in memory and put in place whole, as the other files are: a kill
  // while it is written leaves the desktop of the last run.
  TMemoryStream s;
  s.Put(deskTop);
  int code = 0;
  int osError = 0;
  if (s.Status == stOk) {
    const std::string bytes = s.Bytes();
    code = atomic_file::WriteFile(
        StreamFileName, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        &osError);
  }
  // Copied because the message below needs the name after StreamFileName is cleared.
  const std::string name = StreamFileName;
  StreamFileName.clear();
  // The screen is still up: the box says so before the program ends.
  if (code != 0)
    GermanMessageBox(CannotWriteMessage(name, WriteFailureReason(osError, code),
                                        "Die Fensterlage ist nicht gespeichert."),
                     gmError | gmOKButton);
}

void TBaseApplication::ToggleScreenMode() {
  SetScreenMode(static_cast<uint16_t>(screenMode ^ smFont8x8));
  // screenMode is read after the switch, so the corners are loaded for the new character height.
  LoadRoundedCorners((screenMode & smFont8x8) != 0 ? 8 : 16);
  Redraw();
}

// Finds the lowest free number from 1 up. Report windows hold theirs even when hidden, edit
// windows only while visible: with report 1 and a hidden edit window 2, the result is 2. Without a
// desktop it is 1.
int TBaseApplication::NextWindowNumber() {
  for (int n = 1;; ++n) {
    bool taken = false;
    if (deskTop) {
      taken = deskTop->FirstThat([n](TView* v) {
        auto* w = dynamic_cast<TWindow*>(v);
        if (!w || w->number != n) return false;
        const uint16_t id = RegisteredTypeId(*w);
        return id == kReportWindowTypeId || (id == kEditWindowTypeId && w->GetState(sfVisible));
      }) != nullptr;
    }
    if (!taken) return n;
  }
}
