// Where the report under the law from 2008 goes and where the company's
// address stands. TARVOPG.CFG has no room for them and keeps its layout, so
// they are held for the run only: they start as the tax report's stored
// destination and address position, and the report's own options dialog
// changes them for the rest of the run, never the tax report's.
#pragma once

#include <cstdint>

struct TLaw2008ReportOptions {
  std::uint16_t Destination = 0;      // 0 screen, 1 printer, 2 file
  std::uint16_t AddressPosition = 0;  // 0 header, 1 footer, 2 none
};

// The options of the run; the first call takes the tax report's.
TLaw2008ReportOptions& Law2008ReportOptions();
// After the settings were read anew (tarvocalc, per company): the tax
// report's values again.
void ResetLaw2008ReportOptions();
