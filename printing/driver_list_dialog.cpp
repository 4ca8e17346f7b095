/*
 * Keeps the commands that need an entry in step with the list: whenever the list may have changed,
 * UpdateCommands tests for entries and switches the whole set on or off. Command states belong to
 * the program and not to one dialog, so the constructor saves them before touching any and the
 * destructor puts them back. The buttons' commands come in through HandleEvent; creating and
 * deleting end in ShowFreshNames, which rebuilds the names and swaps the lists.
 */
#include "printing/driver_list_dialog.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/guarded_button.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "printing/driver_def_dialog.h"
#include "printing/driver_file.h"

namespace {

TCommandSet EntryCommands() {
  TCommandSet c;
  c.EnableCmd(cmOK);
  c.EnableCmd(cmDefault);
  c.EnableCmd(cmDriverEdit);
  c.EnableCmd(cmDriverDelete);
  return c;
}

// The leading \3 makes Turbo Vision centre the text.
void ShowError(const std::string& text) { GermanMessageBox("\3" + text, gmError | gmOKButton); }

}  // namespace

TDriverListDialog::TDriverListDialog() : TDialog(TRect(0, 0, 63, 16), "Drucker-Treiber") {
  GetCommands(savedCommands_);
  options |= ofCentered;
  helpCtx = hcDriverListDialog;

  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(45, 3, 46, 14)));
  list = Insert(std::make_unique<TListBox>(TRect(3, 3, 45, 14), 1, bar));
  Insert(std::make_unique<TLabel>(TRect(3, 2, 30, 3), "~D~ruckerbezeichnung", list));
  const struct {
    int top;
    std::string text;
    uint16_t command;
  } buttons[] = {{3, "~O~k", cmOK},
                 {5, "~A~bbruch", cmCancel},
                 {7, "~N~eu", cmDriverNew},
                 {9, "Än~d~ern"_cp, cmDriverEdit},
                 {11, "~L~öschen"_cp, cmDriverDelete}};
  for (const auto& b : buttons)
    Insert(std::make_unique<TGuardedButton>(TRect(47, b.top, 60, b.top + 2), b.text, b.command,
                                            bfNormal));
  SelectNext(false);
  // The list has no entries yet, so the set starts disabled; SetData looks again once the names
  // are in.
  UpdateCommands();
}

TDriverListDialog::~TDriverListDialog() { SetCommands(savedCommands_); }

void TDriverListDialog::SetData(void* rec) {
  TDialog::SetData(rec);
  UpdateCommands();
}

std::string TDriverListDialog::FocusedName() const {
  return list->range > 0 ? list->GetText(list->focused, 80) : std::string();
}

void TDriverListDialog::UpdateCommands() {
  if (list->range > 0)
    EnableCommands(EntryCommands());
  else
    DisableCommands(EntryCommands());
}

void TDriverListDialog::HandleEvent(TEvent& event) {
  // TDialog turns Enter into this broadcast. With cmOK off it is swallowed here, before a button
  // can answer it.
  if (event.what == evBroadcast && event.message.command == cmDefault && !CommandEnabled(cmOK)) {
    ClearEvent(event);
    return;
  }
  // TDialog goes first: it ends the dialog on cmOK and cmCancel and clears those events, so they
  // do not reach the switch.
  TDialog::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmDriverNew: NewDriver(); break;
    case cmDriverEdit: ChangeDriver(); break;
    case cmDriverDelete: DeleteFocused(); break;
    default: return;
  }
  ClearEvent(event);
}

void TDriverListDialog::ShowFreshNames() {
  std::unique_ptr<TStringCollection> fresh = BuildDriverNames();
  uint8_t rec[TListBoxRec::kSize];
  TListBoxRec::Set(rec, fresh.get(), 0);
  // The list box lets go of the old list before it is destroyed.
  list->SetData(rec);
  DriverNames.List = std::move(fresh);
  // list->SetData goes past the dialog's own SetData, so the commands are updated here.
  UpdateCommands();
}

void TDriverListDialog::NewDriver() {
  // The file is created only when the first definition is wanted; the list itself opens without
  // one.
  if (!DriverFile && !CreateDriverFile()) {
    ShowError("Die Drucker-Datei kann nicht angelegt werden!");
    return;
  }
  auto driver = std::make_unique<TPrinterDriver>();
  // The definitions dialog's OK is the same command.
  EnableCommand(cmOK);
  const uint16_t result = TProgram::application->ExecuteDialog(
      std::make_unique<TDriverDefDialog>(true), driver->Rec.Bytes().data());
  if (result == cmOK) {
    PutDriver(*driver, DriverKey(driver->Rec.Name()));
    ShowFreshNames();
  }
  // After a cancel on an empty list this turns cmOK off again.
  UpdateCommands();
}

void TDriverListDialog::ChangeDriver() {
  if (list->range <= 0) return;
  const std::string key = FocusedName();
  std::unique_ptr<TPrinterDriver> driver = GetDriver(key);
  if (!driver) {
    ShowError("Drucker-Treiber nicht gefunden!");
    return;
  }
  const uint16_t result = TProgram::application->ExecuteDialog(
      std::make_unique<TDriverDefDialog>(false), driver->Rec.Bytes().data());
  // Stored under the key it was read with, so the names stay as they are and need no rebuild.
  if (result == cmOK) PutDriver(*driver, key);
  UpdateCommands();
}

void TDriverListDialog::DeleteFocused() {
  if (list->range <= 0) return;
  const std::string key = FocusedName();
  if (GermanMessageBox("\3Wollen Sie den Drucker-Treiber wirklich löschen?"_cp,
                       gmConfirmation | gmYesButton | gmNoButton) != cmYes)
    return;
  DeleteDriver(key);
  ShowFreshNames();
}
