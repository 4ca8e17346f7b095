/*
 * Writes the address of CurrentMaster, so the company must be loaded before a page begins or ends.
 * Header and footer run the same two steps in opposite order, which keeps the rule between address
 * and page.
 */
#include "taxcalc/report/address_lines.h"

#include <string>

#include "common/text_helpers.h"
#include "companies/company_store.h"

namespace {

constexpr char kRuleChar = '\xC4';
constexpr std::int16_t kAddressIndent = 10;

void PutAddress(TReport& report) {
  for (int n = 1; n <= 4; ++n) report.PutLine(Spaces(kAddressIndent) + CurrentMaster.Line(n));
}

void PutRule(TReport& report) {
  report.PutLine("");
  report.PutLine(std::string(report.Width, kRuleChar));
  report.PutLine("");
}

}  // namespace

void PutAddressHeader(TReport& report, std::uint16_t position) {
  if (position != kAddressInHeader) return;
  PutAddress(report);
  PutRule(report);
}

void PutAddressFooter(TReport& report, std::uint16_t position) {
  if (position != kAddressInFooter) return;
  PutRule(report);
  PutAddress(report);
}
