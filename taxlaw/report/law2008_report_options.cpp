/*
 * Keeps one copy of the options, filled from the tax report's on first use or reset.
 */
#include "taxlaw/report/law2008_report_options.h"

#include "settings/settings_file.h"

namespace {

TLaw2008ReportOptions FromTaxReport() {
  return {TaxReportOptionsBlock.Destination(), TaxReportOptionsBlock.AddressPosition()};
}

bool taken = false;
TLaw2008ReportOptions options;

}  // namespace

TLaw2008ReportOptions& Law2008ReportOptions() {
  if (!taken) {
    options = FromTaxReport();
    taken = true;
  }
  return options;
}

void ResetLaw2008ReportOptions() {
  options = FromTaxReport();
  // Keeps the next Law2008ReportOptions() from copying again.
  taken = true;
}
