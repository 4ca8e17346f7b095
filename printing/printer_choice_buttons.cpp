/*
 * Implements the two choosers of the print dialog on top of TDetailButton. Both collect names into
 * a string collection, run a list dialog on it through Choose and put the result into the linked
 * text field. A new driver name is broadcast to the owner, and the font button answers by emptying
 * its field, so a font chosen for one driver is not kept for another. Valid looks the driver up
 * before the dialog may close.
 */
#include "printing/printer_choice_buttons.h"

#include <memory>
#include <string>

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/value_text.h"
#include "platform/tv/collection.h"
#include "platform/tv/group.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "printing/driver_choice_dialog.h"
#include "printing/driver_file.h"
#include "printing/font_dialog.h"
#include "printing/printer_assign.h"

namespace {

void ShowError(const std::string& text) { GermanMessageBox("\3" + text, gmError | gmOKButton); }

// The static empty string gives a missing field something to refer to; a temporary would dangle.
const std::string& TextOf(const TValueText* field) {
  static const std::string none;
  return field ? field->text : none;
}

// Runs a chooser on the names with the given entry focused; the chosen
// name, or nothing when it was cancelled.
bool Choose(std::unique_ptr<TDialog> dialog, TStringCollection& names, int selection,
            std::string& chosen) {
  if (!TProgram::application) return false;
  uint8_t rec[TListBoxRec::kSize];
  // The record holds the collection's address, so names has to live until the dialog has ended.
  TListBoxRec::Set(rec, &names, static_cast<uint16_t>(selection));
  if (TProgram::application->ExecuteDialog(std::move(dialog), rec) != cmOK) return false;
  const std::string* name = names.At(TListBoxRec::Selection(rec));
  if (!name) return false;
  chosen = *name;
  return true;
}

}  // namespace

TPrinterChoiceButton::TPrinterChoiceButton(const TRect& bounds, TValueText* aLink)
    : TDetailButton(bounds, aLink) {}

bool TPrinterChoiceButton::Valid(uint16_t command) {
  if (command == cmValid || command == cmCancel) return true;
  auto* field = dynamic_cast<TValueText*>(link);
  const std::string& key = TextOf(field);
  const char* problem = nullptr;
  if (key.empty())
    problem = "Die Auswahl eines Drucker-Treibers ist erforderlich!";
  else if (!GetDriver(key))
    problem = "Drucker-Treiber nicht gefunden!";
  if (!problem) return true;
  ShowError(problem);
  if (field) field->Select();
  return false;
}

void TPrinterChoiceButton::OpenDetail() {
  auto* field = dynamic_cast<TValueText*>(link);
  if (!field) return;
  TStringCollection names(TPrinterAssignRec::kPrinters, 1);
  // Unbound printers are skipped, and a driver bound to several printers is listed once, as the
  // collection drops duplicates.
  for (int n = 1; n <= TPrinterAssignRec::kPrinters; ++n)
    if (const std::string key = PrinterAssign.Printer(n); !key.empty()) names.Insert(key);
  if (names.Count() == 0) {
    ShowError("Es wurden noch keine Drucker zugeordnet!");
    return;
  }
  int selection = 0;
  // Search leaves the insertion point when it finds nothing, and that can lie past the end: WEG
  // after LASER and NADEL gives 2.
  if (!names.Search(field->text, selection)) selection = 0;
  std::string chosen;
  if (!Choose(std::make_unique<TDriverChoiceDialog>(), names, selection, chosen)) return;
  // The same driver again keeps its font.
  if (!field->text.empty() && field->text == chosen) return;
  field->SetText(chosen);
  // Sent after SetText, so a receiver already finds the new driver name in the field.
  Message(owner, evBroadcast, cmDriverChanged, this);
}

TFontChoiceButton::TFontChoiceButton(const TRect& bounds, TValueText* aLink,
                                     TValueText* aDriverLink)
    : TDetailButton(bounds, aLink), driverLink(aDriverLink) {}

void TFontChoiceButton::HandleEvent(TEvent& event) {
  TDetailButton::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmDriverChanged) {
    // A font never outlives a change of driver.
    if (auto* field = dynamic_cast<TValueText*>(link)) field->SetText(std::string());
    ClearEvent(event);
  }
}

void TFontChoiceButton::OpenDetail() {
  auto* field = dynamic_cast<TValueText*>(link);
  if (!field) return;
  const std::string& key = TextOf(driverLink);
  if (key.empty()) {
    ShowError("Bitte erst Drucker-Treiber auswählen!"_cp);
    return;
  }
  std::unique_ptr<TPrinterDriver> driver = GetDriver(key);
  if (!driver) {
    ShowError("Drucker-Treiber nicht gefunden!");
    return;
  }
  TStringCollection fonts(TDriverRec::kFontSlots, 1);
  fonts.Insert(std::string(kDraftFontName));
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot)
    if (std::string name = driver->Rec.FontName(slot); !name.empty()) fonts.Insert(std::move(name));
  // Letter quality is offered when the slots added no name of their own; a slot named like the
  // draft font is a duplicate and leaves the count at 1.
  if (fonts.Count() == 1 && !driver->Rec.NlqOn().empty()) fonts.Insert(kNlqFontName);
  std::string chosen;
  // Opens on entry 0 in byte order, not on the font already in the field.
  if (Choose(std::make_unique<TFontDialog>(), fonts, 0, chosen)) field->SetText(chosen);
}
