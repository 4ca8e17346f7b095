// The computation of the open company as the tax report makes it for each
// build: copies of CurrentMaster and the company's two tax records, the
// method and iteration words of the stored tax report options, and the
// multiplier from the open multiplier store (none while it is closed).
#pragma once

#include <memory>

#include "taxcalc/tax_computation.h"

// Not yet computed: the caller runs Compute and disposes of it.
std::unique_ptr<TTaxComputation> NewCurrentTaxComputation();

// True when the open store has an entry for the open company's
// municipality, the one the computation looks up. Without one the tax is
// computed with multiplier 0, which the user must be told.
bool CurrentMunicipalityHasMultiplier();
