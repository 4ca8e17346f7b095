/*
 * Builds the tax computation from the shared company, option and multiplier state, and tells
 * whether its multiplier lookup would succeed. Callers must load that state and open the store
 * first.
 */
#include "taxcalc/current_tax_computation.h"

#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "settings/settings_file.h"
#include "taxinput/tax_data_file.h"

std::unique_ptr<TTaxComputation> NewCurrentTaxComputation() {
  return std::make_unique<TTaxComputation>(
      CurrentMaster, CurrentEarnings, CurrentCapital, TaxReportOptionsBlock.Method(),
      TaxReportOptionsBlock.IterationOption(), &GetMultiplierEntry);
}

bool CurrentMunicipalityHasMultiplier() {
  return GetMultiplierEntry(CurrentMaster.Municipality()) != nullptr;
}
