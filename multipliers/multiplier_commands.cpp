/*
 * Runs the list dialog modally, with an empty string as its argument and no record to exchange.
 */
#include "multipliers/multiplier_commands.h"

#include <memory>

#include "multipliers/multiplier_list_dialog.h"
#include "platform/tv/program.h"

void ExecMultiplierMaintenance() {
  TProgram::application->ExecuteDialog(std::make_unique<TMultiplierListDialog>(std::string()),
                                       nullptr);
}
