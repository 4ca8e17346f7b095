// The tax report on standard output, for scripts and batch runs (the
// tarvocalc program): the very bytes the text-file destination writes, in
// code page 437 with CR LF, every page 73 lines.
//
//   tarvocalc PROGRAMDIR SHORTNAME --report [--method N] [--iteration N] [--address N]
//   tarvocalc PROGRAMDIR --all --report [--method N] [--iteration N] [--address N]
//
// The options come from TARVOPG.CFG unless given (method 0-3, iteration
// 0-1, address 0 header, 1 footer, 2 none), for this run only; the
// labels from TARVOPG.RES in the program directory (else in the current
// directory). With --all every company of the directory follows the one
// before after a form feed; a company whose files cannot be read is
// skipped with a message on err. Every name on err is ConsoleSafe. Returns
// the exit code: 0 when everything was written or when --help printed the
// usage on out, 2 for a wrong call, a missing text table or company, or a
// company skipped.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// True when the arguments ask for the report rather than the figures.
bool WantsTaxReportListing(const std::vector<std::string>& args);

int RunTaxReportListing(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err);
