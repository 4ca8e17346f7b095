#include "taxinput/tax_input_commands.h"

#include <memory>

#include "companies/company_commands.h"
#include "platform/tv/program.h"
#include "taxinput/capital_dialog.h"
#include "taxinput/earnings_dialog.h"
#include "taxinput/reductions_taken.h"
#include "taxinput/tax_data_file.h"

void CmTradeEarnings() {
  if (!RequireCompany() || !TProgram::application) return;
  if (TProgram::application->ExecuteDialog(std::make_unique<TEarningsDialog>(),
                                           CurrentEarnings.Bytes().data()) != cmOK)
    return;
  // The reductions' limit follows the profit, which may have changed after
  // their sum was shown: the stored text is the figure for what was
  // confirmed. A sum never shown stays empty.
  if (!CurrentEarnings.ReductionsText().empty())
    CurrentEarnings.SetReductionsText(ReductionsSumText(CurrentEarnings));
}

void CmTradeCapital() {
  if (!RequireCompany() || !TProgram::application) return;
  TProgram::application->ExecuteDialog(std::make_unique<TCapitalDialog>(),
                                       CurrentCapital.Bytes().data());
}
