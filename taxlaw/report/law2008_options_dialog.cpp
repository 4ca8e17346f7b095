/*
 * Builds the dialog for the report's destination and address position: two groups of radio buttons
 * with their labels, then the OK and Cancel buttons. The order of the insertions is part of the
 * interface, because the data record holds the destination before the address.
 */
#include "taxlaw/report/law2008_options_dialog.h"

#include <memory>
#include <string>

#include "common/guarded_button.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/label.h"
#include "platform/tv/radio_buttons.h"
#include "taxcalc/report/text_items.h"

namespace {

using store_hooks::TextOf;

}  // namespace

TLaw2008OptionsDialog::TLaw2008OptionsDialog() : TDialog(TRect(0, 0, 40, 11), TextOf(2095)) {
  options |= ofCentered;
  helpCtx = hcDialog;
  auto* destination =
      Insert(std::make_unique<TRadioButtons>(TRect(3, 3, 19, 6), TextItems(906, 908)));
  // The label is given the group it belongs to, so the group has to be inserted first; Insert
  // takes over the ownership and hands back a plain pointer for this.
  Insert(std::make_unique<TLabel>(TRect(2, 2, 20, 3), TextOf(2096), destination));
  auto* address = Insert(std::make_unique<TRadioButtons>(TRect(21, 3, 37, 6), TextItems(910, 912)));
  Insert(std::make_unique<TLabel>(TRect(20, 2, 37, 3), TextOf(2097), address));
  Insert(std::make_unique<TGuardedButton>(TRect(3, 8, 13, 10), TextOf(60000), cmOK, bfDefault));
  Insert(std::make_unique<TGuardedButton>(TRect(14, 8, 25, 10), TextOf(60001), cmCancel,
                                          bfNormal));
  // Runs after the last insertion and moves the selection on from the button inserted last, round
  // to the first control.
  SelectNext(false);
}
