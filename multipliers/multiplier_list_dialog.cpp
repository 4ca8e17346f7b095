/*
 * Shows the keys of the open multiplier store in a list and keeps CurrentMultiplierEntry in step
 * with the focused one. Focus moves arrive as scroll bar broadcasts, whose value HandleEvent hands
 * to UpdateCurrent; that rereads the entry from the store and switches OK, Change and Delete to
 * suit. The edit methods write through the store functions, which flush each change at once. A
 * list position is used directly as a key position in the store, so the list has to be rebuilt
 * whenever an entry is added or removed.
 */
#include "multipliers/multiplier_list_dialog.h"

#include <memory>

#include "common/german_message_box.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "multipliers/multiplier_entry_dialog.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/button.h"
#include "platform/tv/collection.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/scroll_bar.h"

using store_hooks::TextOf;

namespace {

// The commands that need an existing entry. cmNewMultiplier is left out so that an empty store can
// still be filled.
TCommandSet EntryCommands() {
  TCommandSet c;
  c.EnableCmd(cmOK);
  c.EnableCmd(cmChangeMultiplier);
  c.EnableCmd(cmDeleteMultiplier);
  return c;
}

// Counts a closed store as empty, which keeps UpdateCurrent from reaching KeyAt without a store.
int StoreCount() { return MultiplierStore() ? MultiplierStore()->Count() : 0; }

}  // namespace

TMultiplierListDialog::TMultiplierListDialog(const std::string& name)
    : TDialog(TRect(0, 0, 51, 15), TextOf(600)) {
  options |= ofCentered;
  helpCtx = hcDialog;

  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(35, 3, 36, 13)));
  list = Insert(std::make_unique<TListBox>(TRect(3, 3, 35, 13), 1, bar));
  Insert(std::make_unique<TLabel>(TRect(3, 2, 30, 3), TextOf(601), list));
  Insert(std::make_unique<TButton>(TRect(37, 3, 48, 5), TextOf(60000), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(37, 5, 48, 7), TextOf(60001), cmCancel, bfNormal));
  Insert(std::make_unique<TButton>(TRect(37, 7, 48, 9), TextOf(60002), cmNewMultiplier,
                                   bfNormal));
  Insert(std::make_unique<TButton>(TRect(37, 9, 48, 11), TextOf(60003), cmChangeMultiplier,
                                   bfNormal));
  Insert(std::make_unique<TButton>(TRect(37, 11, 48, 13), TextOf(60004), cmDeleteMultiplier,
                                   bfNormal));
  // Moves the selection on from the last button inserted to the list, the first selectable view.
  SelectNext(false);

  UpdateCurrent(0);
  // Focusing an item only reports itself when the bar's value changes, so
  // the entry is mirrored explicitly: Change must never edit the data of
  // the entry focused before.
  ShowKeys(FindMunicipality(UpperCaseDE(name)));
}

TMultiplierListDialog::~TMultiplierListDialog() {
  // Emptying the list moves its bar, which would mirror an entry once more
  // and disable the commands again: the list goes first.
  list->NewList(nullptr);
  EnableCommands(EntryCommands());
}

void TMultiplierListDialog::ShowKeys(int index) {
  list->NewList(MultiplierKeys());
  list->FocusItemNum(index);
  // Reads the position back from the list, because FocusItemNum limits an index that is out of
  // range.
  UpdateCurrent(list->range > 0 ? list->focused : 0);
}

std::string TMultiplierListDialog::FocusedName() {
  return list->range > 0 ? list->GetText(list->focused, kMunicipalityKeyMax) : std::string();
}

void TMultiplierListDialog::UpdateCurrent(int i) {
  // Everything is disabled first, so an entry that is missing or unreadable leaves all three
  // commands off.
  DisableCommands(EntryCommands());
  std::unique_ptr<TMultiplierEntry> entry;
  if (i >= 0 && i < StoreCount()) entry = GetMultiplierEntry(MultiplierStore()->KeyAt(i));
  if (entry) {
    // An entry still referenced may be changed but not deleted.
    if (entry->RefCount() == 0) EnableCommand(cmDeleteMultiplier);
    EnableCommand(cmOK);
    EnableCommand(cmChangeMultiplier);
  } else {
    entry = std::make_unique<TMultiplierEntry>();
  }
  CurrentMultiplierEntry = entry->Data;
  DrawView();
}

void TMultiplierListDialog::HandleEvent(TEvent& event) {
  if (event.what == evCommand && event.message.command == cmDefault && !CommandEnabled(cmOK)) {
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr == list->vScrollBar) {
    // With a single column the bar's value is the index of the focused item.
    UpdateCurrent(list->vScrollBar->value);
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmChangeMultiplier: ChangeEntry(); break;
      case cmDeleteMultiplier: DeleteEntry(); break;
      case cmNewMultiplier: NewEntry(); break;
      default: return;
    }
    ClearEvent(event);
  }
}

void TMultiplierListDialog::NewEntry() {
  // OK is off while no entry can be read, for instance in an empty store; a cancelled entry dialog
  // has to leave it that way.
  const bool okWasEnabled = CommandEnabled(cmOK);
  // The entry dialog's OK is the same command.
  EnableCommand(cmOK);
  TMultiplierEntryData data;
  const uint16_t result = TProgram::application->ExecuteDialog(
      std::make_unique<TMultiplierEntryDialog>(true, MultiplierKeys()), data.Bytes().data());
  // A name of blanks only gives an empty key and counts as cancelled.
  const std::string key = MultiplierKey(data.MunicipalityName());
  if (result != cmOK || key.empty()) {
    if (!okWasEnabled) DisableCommand(cmOK);
    return;
  }
  TMultiplierEntry entry;
  entry.SetMultiplierText(data.MultiplierText());
  entry.SetStamp(data.Stamp());
  PutMultiplierEntry(entry, key);
  // Holds back drawing, so the jump to the first item made by NewList is not seen before the new
  // key is focused.
  Lock();
  list->NewList(MultiplierKeys());
  int index = 0;
  if (auto* keys = dynamic_cast<TStringCollection*>(list->List())) keys->Search(key, index);
  list->FocusItemNum(index);
  UpdateCurrent(list->focused);
  Unlock();
}

void TMultiplierListDialog::ChangeEntry() {
  if (list->range <= 0) return;
  TMultiplierEntryData data;
  data.SetMunicipalityName(FocusedName());
  data.SetMultiplierText(CurrentMultiplierEntry.MultiplierText());
  data.SetRefCount(CurrentMultiplierEntry.RefCount());
  data.SetStamp(CurrentMultiplierEntry.Stamp());
  const uint16_t result = TProgram::application->ExecuteDialog(
      std::make_unique<TMultiplierEntryDialog>(false, nullptr), data.Bytes().data());
  if (result != cmOK) return;
  TMultiplierEntry entry;
  entry.SetMultiplierText(data.MultiplierText());
  // The count is carried over; at its default the entry could look unreferenced and Delete would
  // be offered.
  entry.SetRefCount(data.RefCount());
  entry.SetStamp(data.Stamp());
  if (PutMultiplierEntry(entry, MultiplierKey(data.MunicipalityName())))
    CurrentMultiplierEntry = entry.Data;
  else
    UpdateCurrent(list->focused);  // what the file still holds
}

void TMultiplierListDialog::DeleteEntry() {
  if (list->range <= 0) return;
  if (GermanMessageBox("\x03" + TextOf(610), gmConfirmation | gmNoButton | gmYesButton) != cmYes)
    return;
  DeleteMultiplierEntry(MultiplierKey(FocusedName()));
  const int count = StoreCount();
  // Worked out before NewList resets the focus. Of three entries, deleting position 2 leaves a
  // count of 2 and focuses 1; deleting position 0 stays at 0, now the entry that followed.
  const int next = (list->focused < count || count == 0) ? list->focused : count - 1;
  Lock();
  list->NewList(MultiplierKeys());
  Unlock();
  list->FocusItemNum(next);
  UpdateCurrent(count > 0 ? next : 0);
}
