/*
 * Reads the report option words from a command line and lays them over the current report options.
 * TakeTaxOptionWord handles the argument at i, checks it against kWords and keeps an accepted
 * value in TTaxOptionWords; ApplyTaxOptionWords later copies the values into
 * TaxReportOptionsBlock. A refused word writes a message and leaves the collected values
 * unchanged.
 */
#include "taxcalc/tax_option_words.h"

#include <algorithm>
#include <charconv>

#include "common/console_text.h"
#include "settings/settings_file.h"

namespace {

struct OptionWord {
  const char* name;
  std::uint16_t highest;
  const char* choices;
  std::optional<std::uint16_t> TTaxOptionWords::*word;
};

// The values the options dialog offers, and no others: any other method
// word used to be taken and gave a computation without tax.
constexpr OptionWord kWords[] = {
    {"--method", 3, "0, 1, 2 or 3", &TTaxOptionWords::Method},
    {"--iteration", 1, "0 or 1", &TTaxOptionWords::Iteration},
    {"--address", 2, "0, 1 or 2", &TTaxOptionWords::Address},
};

std::optional<std::uint16_t> ParseWord(const std::string& text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be digits, so "2x" fails, and 65536 is turned down before the cast could
  // make it 0.
  if (ec != std::errc() || ptr != end || text.empty() || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

TOptionWordResult TakeTaxOptionWord(const std::vector<std::string>& args, std::size_t& i,
                                    bool withAddress, TTaxOptionWords& words, std::ostream& err) {
  const auto* w = std::find_if(std::begin(kWords), std::end(kWords),
                               [&](const OptionWord& o) { return args[i] == o.name; });
  if (w == std::end(kWords) || (!withAddress && w->word == &TTaxOptionWords::Address))
    return TOptionWordResult::NotAnOptionWord;
  if (i + 1 >= args.size()) {
    err << "tarvocalc: " << w->name << " must be followed by " << w->choices << "\n";
    return TOptionWordResult::Refused;
  }
  // Moves i onto the value, so a caller that then advances by one continues behind it. On entry i
  // must be a valid index.
  const std::string& text = args[++i];
  const std::optional<std::uint16_t> value = ParseWord(text);
  if (!value || *value > w->highest) {
    err << "tarvocalc: " << w->name << " must be " << w->choices << ", not " << ConsoleSafe(text)
        << "\n";
    return TOptionWordResult::Refused;
  }
  words.*(w->word) = value;
  return TOptionWordResult::Taken;
}

void ApplyTaxOptionWords(const TTaxOptionWords& words) {
  // Tests whether a value was given, not what it is: a given 0 is applied, and an absent word
  // leaves the setting as it was.
  if (words.Method) TaxReportOptionsBlock.SetMethod(*words.Method);
  if (words.Iteration) TaxReportOptionsBlock.SetIterationOption(*words.Iteration);
  if (words.Address) TaxReportOptionsBlock.SetAddressPosition(*words.Address);
}

bool WantsHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
}
