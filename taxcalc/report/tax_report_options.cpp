/*
 * Registers the tax report options for streaming through a once-initialised static.
 */
#include "taxcalc/report/tax_report_options.h"

void RegisterTaxReportOptions() {
  static const bool done =
      RegisterType(MakeStreamRec<TTaxReportOptions>(TTaxReportOptions::kStreamType));
  (void)done;
}
