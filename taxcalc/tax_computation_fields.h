// The figures of a finished computation by name, in the order of its fields,
// for tools and checks that list them. The three record copies are inputs,
// not figures, and are left out.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "taxcalc/tax_computation.h"

// ("Method", 0), ("DebtAllowance", 50000), ..., ("Rates1", 10) ... ("Rates5", 50),
// ("Bands1", 240) ... ("Bands5", 0), ..., ("Multiplier", 400).
std::vector<std::pair<std::string, std::int64_t>> TaxComputationFields(const TTaxComputation& c);
