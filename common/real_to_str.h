// Fixed-point text of a Real for the reports and the amount fields.
#pragma once

#include <string>

#include "common/real.h"

// Exactly Dec decimals, "." as decimal point, a leading "-" for negative
// values, no leading blanks; rounded half away from zero at the last decimal
// from the exact binary value. Amounts (whole numbers) print exactly.
std::string RealToStr(const Real& R, int Dec);
