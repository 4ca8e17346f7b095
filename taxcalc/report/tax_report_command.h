// F4 (cmTaxReport): the tax report of the open company. A company must be
// open (the selection is offered first), more than 20,000 bytes must be
// free, the options dialog is confirmed (its choices become the current
// options, which are saved with the settings), and the report goes to a
// window, a print job or a text file named after the company.
#pragma once

#include <cstdint>
#include <string>

void TaxReportCommand();

// The file name proposed for the file destination: the short name and
// ".TXT", at most 79 characters.
std::string ProposedTaxReportFileName();

// The warning shown before the report is built when the company's
// municipality has no multiplier (the taxes are 0 then); empty when it has.
std::string MissingMultiplierWarning();
