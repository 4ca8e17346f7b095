/*
 * Checks that there are multipliers to list, then describes the output to RunReportOutput through
 * texts, a file name and two callbacks. RunListOptions yields the destination, and BuildReport
 * makes the list for the destination it is given. The list takes its order from the global
 * MultiplierListOptionsBlock, so the options must be stored there before it is built.
 */
#include "multipliers/list/multiplier_list_command.h"

#include <memory>

#include "common/cp_literal.h"
#include "multipliers/list/multiplier_list.h"
#include "multipliers/list/multiplier_list_options.h"
#include "multipliers/list/multiplier_list_options_dialog.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"
#include "platform/tv/resource_file.h"
#include "reports/report_output.h"

namespace {

bool RunListOptions(uint16_t& destination) {
  // The dialog edits a copy, so a cancel leaves the global block as it was.
  TMultiplierListOptionsHolder holder;
  holder.Options = MultiplierListOptionsBlock;
  if (TProgram::application->ExecuteDialog(std::make_unique<TMultiplierListOptionsDialog>(),
                                           holder.Options.Bytes().data()) != cmOK)
    return false;
  holder.Options.Sanitize();
  MultiplierListOptionsBlock = holder.Options;
  destination = MultiplierListOptionsBlock.ListDestination();
  return true;
}

}  // namespace

void MultiplierListCommand() {
  if (!MultiplierStore() || MultiplierStore()->Count() == 0) {
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x03 escape.
    MessageBox("\x03" "Es sind keine Hebesätze angelegt!"_cp, mfInformation | mfOKButton);
    return;
  }
  TReportOutput out;
  out.MinFreeMemory = 30000;
  out.StatusText = 2;
  out.FileDialogTitle = 3;
  out.FileDialogLabel = 4;
  out.ProposedFileName = "HEBESATZ.TXT";
  out.RunOptions = RunListOptions;
  out.BuildReport = [](uint8_t destination) -> std::unique_ptr<TReport> {
    return TMultiplierList::Init(destination);
  };
  RunReportOutput(out);
}

void RegisterMultiplierList() {
  static const bool done = [] {
    RegisterType(MakeStreamRec<TMultiplierListOptionsHolder>(TMultiplierListOptionsHolder::kStreamType));
    RegisterType(MakeReportStreamRec<TMultiplierList>(TMultiplierList::kStreamType));
    return true;
  }();
  (void)done;
}
