// tarvocalc PROGRAMDIR SHORTNAME [--method N] [--iteration N]: the figures
// of a company's trade tax computation as Name=Value lines; with --report,
// the tax report as the text-file destination writes it.
#include <iostream>
#include <string>
#include <vector>

#include "taxcalc/computation_listing.h"
#include "taxcalc/report/tax_report_listing.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (WantsTaxReportListing(args)) return RunTaxReportListing(args, std::cout, std::cerr);
  return RunComputationListing(args, std::cout, std::cerr);
}
