#include "printing/driver_pick_button.h"

#include <memory>

#include "common/value_text.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "printing/driver_file.h"
#include "printing/driver_list_dialog.h"

TDriverPickButton::TDriverPickButton(const TRect& bounds, TValueText* aLink)
    : TDetailButton(bounds, aLink) {}

void TDriverPickButton::OpenDetail() {
  auto* field = dynamic_cast<TValueText*>(link);
  if (!field || !TProgram::application) return;
  int selection = 0;
  if (!field->text.empty() && DriverNames.List && !DriverNames.List->Search(field->text, selection))
    selection = 0;
  // The working copy: the list it names may be replaced inside the dialog,
  // so afterwards only its selection is taken, and the name from the list
  // that is current then.
  uint8_t rec[TListBoxRec::kSize];
  TListBoxRec::Set(rec, DriverNames.List.get(), static_cast<uint16_t>(selection));
  if (TProgram::application->ExecuteDialog(std::make_unique<TDriverListDialog>(), rec) != cmOK)
    return;
  DriverNames.Selection = TListBoxRec::Selection(rec);
  const std::string* name = DriverNames.List ? DriverNames.List->At(DriverNames.Selection) : nullptr;
  if (name) field->SetText(*name);
}
