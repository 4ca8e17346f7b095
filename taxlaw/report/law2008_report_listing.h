// The report under the law from 2008 on standard output (tarvocalc
// PROGRAMDIR SHORTNAME --law 2008 --report, or --all for every company of
// the directory, a form feed between two reports): the very bytes the
// text-file destination writes, code page 437 with CR LF. The address
// position is the tax report's of TARVOPG.CFG unless --address gives it.
// A company whose master or GEWST08.DAT cannot be used is skipped with a
// message on err naming the file. Returns the exit code: 0, or 2 for a
// missing text table, a damaged multiplier file or a company skipped.
#pragma once

#include <ostream>

#include "taxcalc/law2008_listing.h"

int RunLaw2008ReportListing(const TLaw2008Call& call, std::ostream& out, std::ostream& err);

// Makes tarvocalc's --law 2008 --report forms run the above.
void ConnectLaw2008ReportListing();
