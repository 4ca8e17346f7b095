/*
 * Copies the figures of a computation into a list of name and value pairs: first the single fields
 * up to TaxableEarnings, then the two arrays entry by entry, then the closing totals. The values
 * are snapshots, so the list does not follow later changes to the computation. Callers may look
 * figures up by name, which makes each string a key that has to stay unique.
 */
#include "taxcalc/tax_computation_fields.h"

std::vector<std::pair<std::string, std::int64_t>> TaxComputationFields(const TTaxComputation& c) {
  // A field added to TTaxComputation appears here only when it is entered by hand, at its place in
  // the class's order. Method widens from a byte to a 64-bit number.
  std::vector<std::pair<std::string, std::int64_t>> fields = {
      {"Method", c.Method},
      {"DebtAllowance", c.DebtAllowance},
      {"DebtExcessHalf", c.DebtExcessHalf},
      {"CapitalAdditionsTotal", c.CapitalAdditionsTotal},
      {"CapitalReductionsTotal", c.CapitalReductionsTotal},
      {"CapitalAdjusted", c.CapitalAdjusted},
      {"CapitalRounded", c.CapitalRounded},
      {"CapitalAllowance", c.CapitalAllowance},
      {"TaxableCapital", c.TaxableCapital},
      {"CapitalBaseAmount", c.CapitalBaseAmount},
      {"CapitalTax", c.CapitalTax},
      {"InterestHalf", c.InterestHalf},
      {"RealEstateReduction", c.RealEstateReduction},
      {"TaxAsExpense", c.TaxAsExpense},
      {"AdjustedProfit", c.AdjustedProfit},
      {"DonationsFirst", c.DonationsFirst},
      {"DonationsFirstAllowed", c.DonationsFirstAllowed},
      {"DonationLimit", c.DonationLimit},
      {"DonationsFirstExcess", c.DonationsFirstExcess},
      {"DonationsSecondAllowed", c.DonationsSecondAllowed},
      {"DonationsSecondClaimed", c.DonationsSecondClaimed},
      {"DonationsAll", c.DonationsAll},
      {"DonationsPerMilleAllowed", c.DonationsPerMilleAllowed},
      {"ProfitAdjustmentsTotal", c.ProfitAdjustmentsTotal},
      {"AdditionsTotal", c.AdditionsTotal},
      {"ReductionsTotal", c.ReductionsTotal},
      {"RemainingPayment", c.RemainingPayment},
      {"EarningsBeforeRounding", c.EarningsBeforeRounding},
      {"EarningsRounded", c.EarningsRounded},
      {"EarningsAllowance", c.EarningsAllowance},
      {"EarningsAllowanceUsed", c.EarningsAllowanceUsed},
      {"TaxableEarnings", c.TaxableEarnings},
  };
  // Names count from 1 and the array from 0, so Rates[0], the first band's rate, is listed as
  // Rates1.
  for (std::size_t k = 0; k < c.Rates.size(); ++k) {
    fields.emplace_back("Rates" + std::to_string(k + 1), c.Rates[k]);
  }
  for (std::size_t k = 0; k < c.Bands.size(); ++k) {
    fields.emplace_back("Bands" + std::to_string(k + 1), c.Bands[k]);
  }
  fields.emplace_back("EarningsBaseAmount", c.EarningsBaseAmount);
  fields.emplace_back("EarningsTax", c.EarningsTax);
  fields.emplace_back("TotalTax", c.TotalTax);
  fields.emplace_back("NineTenthsTax", c.NineTenthsTax);
  fields.emplace_back("Multiplier", c.Multiplier);
  return fields;
}
