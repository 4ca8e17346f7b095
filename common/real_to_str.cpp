/*
 * Passes value and decimal count unchanged to Real's own formatter.
 */
#include "common/real_to_str.h"

std::string RealToStr(const Real& R, int Dec) { return R.ToFixedText(Dec); }
