// tarvocalc PROGRAMDIR SHORTNAME [--method N] [--iteration N]: the figures
// of a company's trade tax computation as Name=Value lines.
#include <iostream>
#include <string>
#include <vector>

#include "taxcalc/computation_listing.h"

int main(int argc, char** argv) {
  return RunComputationListing(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                               std::cerr);
}
