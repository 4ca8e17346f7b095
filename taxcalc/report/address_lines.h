// The company's address on every page of a report, where the report's
// options put it: its four lines indented by ten, set off from the page by
// a rule between empty lines. Both reports place it the same way.
//
//   void TMyReport::BeginPage() { TReport::BeginPage(); PutAddressHeader(*this, position); ... }
#pragma once

#include <cstdint>

#include "reports/report.h"

// The address positions of the report options.
inline constexpr std::uint16_t kAddressInHeader = 0;
inline constexpr std::uint16_t kAddressInFooter = 1;

// Nothing unless position is kAddressInHeader.
void PutAddressHeader(TReport& report, std::uint16_t position);
// Nothing unless position is kAddressInFooter.
void PutAddressFooter(TReport& report, std::uint16_t position);
