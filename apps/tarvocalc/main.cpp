// tarvocalc PROGRAMDIR SHORTNAME [--method N] [--iteration N]: the figures
// of a company's trade tax computation as Name=Value lines; with --report,
// the tax report as the text-file destination writes it; with --law 2008,
// the same for the computation under the law from 2008 (its report forms
// run through Law2008Report).
#include <iostream>
#include <string>
#include <vector>

#include "taxcalc/computation_listing.h"
#include "taxcalc/law2008_listing.h"
#include "taxcalc/report/tax_report_listing.h"
#include "taxlaw/report/law2008_report_listing.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  ConnectLaw2008ReportListing();
  if (WantsLaw2008(args)) return RunLaw2008Listing(args, std::cout, std::cerr);
  if (WantsTaxReportListing(args)) return RunTaxReportListing(args, std::cout, std::cerr);
  return RunComputationListing(args, std::cout, std::cerr);
}
