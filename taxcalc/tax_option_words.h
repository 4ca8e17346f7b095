// The tax report options tarvocalc takes from its command line
// (--method N, --iteration N, --address N), each limited to the choices of
// the options dialog. Given words replace the stored ones for the run only.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TTaxOptionWords {
  std::optional<std::uint16_t> Method;     // 0-3
  std::optional<std::uint16_t> Iteration;  // 0-1
  std::optional<std::uint16_t> Address;    // 0 header, 1 footer, 2 none
};

enum class TOptionWordResult { NotAnOptionWord, Taken, Refused };

// When args[i] is --method, --iteration or, withAddress, --address: takes
// its value too (i is left on it) and gives Taken, or Refused with a message
// on err for a missing value, one that is not a decimal number or one
// beyond the choices.
TOptionWordResult TakeTaxOptionWord(const std::vector<std::string>& args, std::size_t& i,
                                    bool withAddress, TTaxOptionWords& words, std::ostream& err);

// Puts the given words into TaxReportOptionsBlock.
void ApplyTaxOptionWords(const TTaxOptionWords& words);

// True when an argument is --help or -h.
bool WantsHelp(const std::vector<std::string>& args);
