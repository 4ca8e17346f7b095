// Listen, "Gewerbesteuer ab 2008": the report under the law from 2008 of the
// open company. A company must be open (the selection is offered first),
// its GEWST08.DAT must not be damaged (the file is named), the options
// dialog is confirmed (its choices are kept for the run), and the report
// goes to a window, a print job or a text file named after the company.
#pragma once

#include <string>

void Law2008ReportCommand();

// The file name proposed for the file destination: the short name and
// ".G08", at most 79 characters.
std::string ProposedLaw2008ReportFileName();
