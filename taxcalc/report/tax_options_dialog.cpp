/*
 * Builds the options dialog and keeps its iteration cluster in step with the method. The clusters
 * are inserted in the order of the words in the data record: method, destination, address,
 * iteration. When the method changes, TMethodButtons broadcasts, and HandleEvent enables or
 * disables the iteration cluster.
 */
#include "taxcalc/report/tax_options_dialog.h"

#include <memory>
#include <string>

#include "common/guarded_button.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/label.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/view_consts.h"
#include "taxcalc/report/method_buttons.h"
#include "taxcalc/report/text_items.h"

namespace {

using store_hooks::TextOf;

// One bit for each of the cluster's two items, 1 and 2.
constexpr std::uint32_t kBothItems = 0x3;

}  // namespace

TTaxOptionsDialog::TTaxOptionsDialog() : TDialog(TRect(0, 0, 40, 20), TextOf(900)) {
  options |= ofCentered;
  helpCtx = hcDialog;

  auto* method = Insert(std::make_unique<TMethodButtons>(TRect(3, 3, 37, 7), TextItems(901, 904)));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 20, 3), TextOf(905), method));
  auto* destination =
      Insert(std::make_unique<TRadioButtons>(TRect(3, 9, 19, 12), TextItems(906, 908)));
  Insert(std::make_unique<TLabel>(TRect(2, 8, 20, 9), TextOf(909), destination));
  auto* address =
      Insert(std::make_unique<TRadioButtons>(TRect(21, 9, 37, 12), TextItems(910, 912)));
  Insert(std::make_unique<TLabel>(TRect(20, 8, 37, 9), TextOf(913), address));
  IterationButtons =
      Insert(std::make_unique<TRadioButtons>(TRect(3, 14, 37, 15), TextItems(914, 915)));
  Insert(std::make_unique<TLabel>(TRect(2, 13, 39, 14), TextOf(920), IterationButtons));
  Insert(std::make_unique<TGuardedButton>(TRect(3, 17, 13, 19), TextOf(60000), cmOK, bfDefault));
  Insert(std::make_unique<TGuardedButton>(TRect(14, 17, 25, 19), TextOf(60001), cmCancel,
                                          bfNormal));
  // Leaves the method cluster selected when the dialog opens.
  SelectNext(false);
}

void TTaxOptionsDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  // IterationButtons is null until the constructor has inserted the cluster; a broadcast arriving
  // before that is passed over.
  if (event.what != evBroadcast || !IterationButtons) return;
  if (event.message.command == cmIterationOn || event.message.command == cmIterationOff) {
    // This changes which items are enabled, not the chosen value, so the choice is still there
    // when the exact method returns.
    IterationButtons->SetButtonState(kBothItems, event.message.command == cmIterationOn);
    IterationButtons->DrawView();
  }
}
