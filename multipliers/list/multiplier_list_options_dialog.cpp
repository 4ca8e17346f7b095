/*
 * Builds a centred dialog of two radio groups with their labels and two buttons. The groups are
 * inserted destination first, order second, because a dialog's data record follows the insertion
 * order of its controls.
 */
#include "multipliers/list/multiplier_list_options_dialog.h"

#include <memory>

#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/radio_buttons.h"

using store_hooks::TextOf;

TMultiplierListOptionsDialog::TMultiplierListOptionsDialog()
    : TDialog(TRect(0, 0, 40, 11), TextOf(640)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  auto* destination = Insert(std::make_unique<TRadioButtons>(
      TRect(3, 3, 19, 6), std::vector<std::string>{TextOf(641), TextOf(642), TextOf(643)}));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 20, 3), TextOf(644), destination));
  auto* order = Insert(std::make_unique<TRadioButtons>(
      TRect(21, 3, 37, 6), std::vector<std::string>{TextOf(649), TextOf(650)}));
  Insert(std::make_unique<TLabel>(TRect(20, 2, 37, 3), TextOf(651), order));
  Insert(std::make_unique<TButton>(TRect(3, 8, 13, 10), TextOf(60000), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(14, 8, 25, 10), TextOf(60001), cmCancel, bfNormal));
  // Comes after all insertions so that the focus rests on the first selectable control, the
  // destination group.
  SelectNext(false);
}
