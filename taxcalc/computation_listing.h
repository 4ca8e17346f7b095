// The command-line check of the computation (the tarvocalc program): reads a
// company's master and tax data, the settings and the multiplier file of a
// program directory through the program's own readers, computes, and lists
// every figure as a Name=Value line in field order.
//
//   tarvocalc PROGRAMDIR SHORTNAME [--method N] [--iteration N]
//
// The method and iteration words come from the tax report options of
// TARVOPG.CFG unless given. Returns the exit code: 0 when listed or when
// --help printed the usage on out, 2 for a wrong call (a method outside 0-3,
// an iteration word outside 0-1), a missing company or a file that cannot be
// read (with a message on err). A municipality without a multiplier is listed
// with 0 and said on err. Every name on err is ConsoleSafe.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunComputationListing(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);
