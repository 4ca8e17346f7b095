/*
 * Opens the entry dialogs on the bytes of the program-wide records, so confirmed entries land in
 * memory at once. Nothing here writes the file; that is left to a later save.
 */
#include "taxinput/tax_input_commands.h"

#include <memory>

#include "companies/company_commands.h"
#include "platform/tv/program.h"
#include "taxinput/capital_dialog.h"
#include "taxinput/earnings_dialog.h"
#include "taxinput/tax_data_file.h"

void CmTradeEarnings() {
  // Without an open company or a running application the command ends quietly.
  if (!RequireCompany() || !TProgram::application) return;
  TProgram::application->ExecuteDialog(std::make_unique<TEarningsDialog>(),
                                       CurrentEarnings.Bytes().data());
}

void CmTradeCapital() {
  if (!RequireCompany() || !TProgram::application) return;
  TProgram::application->ExecuteDialog(std::make_unique<TCapitalDialog>(),
                                       CurrentCapital.Bytes().data());
}
