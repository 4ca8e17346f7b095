#include "companies/municipality_button.h"

#include <memory>

#include "common/value_text.h"
#include "multipliers/multiplier_list_dialog.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/input_line.h"
#include "platform/tv/program.h"

TMunicipalityButton::TMunicipalityButton(const TRect& bounds, TValueText* aLink,
                                         TInputLine* aSearchLine)
    : TDetailButton(bounds, aLink), SearchLine(aSearchLine) {}

void TMunicipalityButton::OpenDetail() {
  if (!TProgram::application || !TProgram::deskTop) return;
  // The town as it is being typed, not as it was stored.
  auto dialog = TProgram::application->ValidView(
      std::make_unique<TMultiplierListDialog>(SearchLine ? SearchLine->data : std::string()));
  if (!dialog) return;
  if (TProgram::deskTop->ExecView(dialog.get()) != cmOK) return;
  std::string key = dialog->FocusedName();
  // An empty store has nothing to pick: the field keeps its municipality.
  if (key.empty()) return;
  if (auto* field = dynamic_cast<TValueText*>(link)) field->SetText(std::move(key));
}
