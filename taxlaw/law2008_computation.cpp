/*
 * Computes the trade tax of one record in a single pass, with each step using the results above
 * it. Additions and reductions turn the profit into earnings, losses and the allowance lessen
 * these, and base rate and multiplier lead to the tax. Amounts are whole cents in 64-bit integers,
 * and divisions drop the fraction. Law2008Amounts and EuroText then prepare a result for output.
 */
#include "taxlaw/law2008_computation.h"

#include <algorithm>

namespace {

constexpr std::int64_t kCentsPerEuro = 100;

// An input in cents. A value outside its field's range (a record not read
// through the file reader) counts as 0, as the reader counts it, and so
// no product below can overflow.
std::int64_t C(const TGewSt08Record& in, int k) {
  const std::int64_t v = in.Amount(k);
  const TGewSt08FieldInfo f = GewSt08FieldInfo(k);
  return v >= f.Min && v <= f.Max ? v * kCentsPerEuro : 0;
}

// The natural person's amount is one constant for all years, while the entity's comes from the law
// row and so can change with the year.
std::int64_t ClassAllowanceEuro(int allowanceClass, const TLawRow& row) {
  switch (allowanceClass) {
    case 1: return kNaturalPersonAllowanceEuro;
    case 0: return row.EntityAllowanceEuro;
    default: return 0;
  }
}

}  // namespace

TLaw2008Result ComputeLaw2008(const TGewSt08Record& in, int allowanceClass,
                              std::optional<std::int64_t> storeMultiplier) {
  using R = TGewSt08Record;
  TLaw2008Result r;
  r.Year = in.Year();
  const TLawLookup law = LookUpLaw(r.Year);
  // Copies the row, so the result carries the rates it was computed with.
  r.Law = *law.Row;
  r.LawYear = r.Law.FromYear;
  r.BeyondTable = law.BeyondTable;
  r.AllowanceClass = allowanceClass;

  // 1-2: the financing sum and the quarter of what exceeds its allowance.
  r.RentMovablePart = C(in, R::kRentMovable) / 5;
  // Multiplies before dividing; the other way round the fraction lost in the division would be
  // multiplied too.
  r.RentImmovablePart = C(in, R::kRentImmovable) * r.Law.ImmovableShareNum / r.Law.ImmovableShareDen;
  r.LicencesPart = C(in, R::kLicences) / 4;
  r.FinancingSum = C(in, R::kDebtCharges) + C(in, R::kAnnuities) + C(in, R::kSilentPartners) +
                   r.RentMovablePart + r.RentImmovablePart + r.LicencesPart;
  r.FinancingAllowance = r.Law.FinancingAllowanceEuro * kCentsPerEuro;
  // With an allowance of 100,000 euros, for example, a sum of 140,000 adds 10,000. A sum below the
  // allowance adds 0, not a negative amount.
  r.FinancingAddition =
      r.FinancingSum > r.FinancingAllowance ? (r.FinancingSum - r.FinancingAllowance) / 4 : 0;

  // 3-6
  r.Additions = r.FinancingAddition + C(in, R::kKGaAShares) + C(in, R::kDividends) +
                C(in, R::kPartnershipLosses) + C(in, R::kCorporateDonations) +
                C(in, R::kShareWriteDowns) + C(in, R::kForeignTaxes);
  const std::int64_t extended = C(in, R::kExtendedPropertyReduction);
  // The extended reduction replaces the one from the property value; the two are never added.
  r.PropertyReduction = extended > 0 ? extended
                                     : C(in, R::kPropertyValue) * r.Law.PropertyRateNum /
                                           r.Law.PropertyRateDen;
  r.Reductions = r.PropertyReduction + C(in, R::kPartnershipProfits) +
                 C(in, R::kQualifyingDividends) + C(in, R::kForeignEstablishment) +
                 C(in, R::kDonations) + C(in, R::kForeignDividends) + C(in, R::kTreatyDividends);
  r.Earnings = C(in, R::kProfit) + r.Additions - r.Reductions;

  // 7-8: the loss in full up to the first million, of the earnings above
  // it at most 60 %.
  const std::int64_t loss = C(in, R::kLossCarryForward);
  if (r.Earnings > 0) {
    const std::int64_t inFull = kLossInFullEuro * kCentsPerEuro;
    // For earnings of 1,500,000 euros and a loss of 2,000,000, first is 1,000,000 and second the
    // smaller of 1,000,000 and 60 % of 500,000, that is 300,000. LossUsed is 1,300,000 and 200,000
    // of the earnings remain.
    const std::int64_t first = std::min(loss, std::min(r.Earnings, inFull));
    const std::int64_t above = r.Earnings - inFull;
    const std::int64_t second =
        above > 0 ? std::min(loss - first, above * kLossRestPercent / 100) : 0;
    r.LossUsed = first + second;
  }
  r.EarningsAfterLoss = r.Earnings - r.LossUsed;

  // 9-11
  constexpr std::int64_t kHundredEuro = 100 * kCentsPerEuro;
  // Rounds down to full hundreds of euros: 12,399.99 becomes 12,300.00.
  r.EarningsRounded =
      r.EarningsAfterLoss > 0 ? r.EarningsAfterLoss / kHundredEuro * kHundredEuro : 0;
  r.ClassAllowance = ClassAllowanceEuro(allowanceClass, r.Law) * kCentsPerEuro;
  // Capped at the earnings, so that TaxableEarnings cannot fall below 0.
  r.Allowance = std::min(r.ClassAllowance, r.EarningsRounded);
  r.TaxableEarnings = r.EarningsRounded - r.Allowance;
  r.BaseAmount = r.TaxableEarnings * kBaseRatePerMille / 1000;

  // 12-15
  const std::int64_t override = in.Multiplier();
  // The record's own multiplier goes before the store's, and 0 means none was entered. It is read
  // without C, hence the range check here.
  if (override > 0 && override <= R::kMaxMultiplier) {
    r.MultiplierUsed = override;
  } else if (storeMultiplier) {
    // A store entry of 0 is still an entry: the tax becomes 0 and MissingMultiplier is not set.
    r.MultiplierUsed = *storeMultiplier;
  } else {
    r.MissingMultiplier = true;
  }
  // The multiplier is in percent: a base amount of 350.00 euros at 400 gives 1,400.00.
  r.TradeTax = r.BaseAmount * r.MultiplierUsed / 100;
  // Negative when the prepayments exceed the tax.
  r.Settlement = r.TradeTax - C(in, R::kPrepayments);
  // The factor is in tenths and the tax is the ceiling. At a factor of 38, a base amount of 1,000
  // euros would give 3,800, but with a multiplier of 350 the credit stops at 3,500.
  if (allowanceClass == 1)
    r.Credit35 = std::min(r.BaseAmount * r.Law.Credit35FactorTenths / 10, r.TradeTax);

  // 16: what was not used, and this year's loss.
  r.LossCarriedForward = loss - r.LossUsed + (r.Earnings < 0 ? -r.Earnings : 0);
  return r;
}

// The names are string literals, so the views stay valid after the result is gone.
std::vector<std::pair<std::string_view, std::int64_t>> Law2008Amounts(const TLaw2008Result& r) {
  return {
      {"FinancingSum", r.FinancingSum},
      {"FinancingAllowance", r.FinancingAllowance},
      {"FinancingAddition", r.FinancingAddition},
      {"Additions", r.Additions},
      {"PropertyReduction", r.PropertyReduction},
      {"Reductions", r.Reductions},
      {"Earnings", r.Earnings},
      {"LossUsed", r.LossUsed},
      {"EarningsAfterLoss", r.EarningsAfterLoss},
      {"EarningsRounded", r.EarningsRounded},
      {"Allowance", r.Allowance},
      {"TaxableEarnings", r.TaxableEarnings},
      {"BaseAmount", r.BaseAmount},
      {"TradeTax", r.TradeTax},
      {"Settlement", r.Settlement},
      {"Credit35", r.Credit35},
      {"LossCarriedForward", r.LossCarriedForward},
  };
}

std::string EuroText(std::int64_t cents) {
  const bool negative = cents < 0;
  // Negates as unsigned, because the smallest 64-bit value has no positive counterpart and
  // negating it as signed would overflow.
  const std::uint64_t a =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string s = std::to_string(a / 100);
  const unsigned frac = static_cast<unsigned>(a % 100);
  s += '.';
  s += static_cast<char>('0' + frac / 10);
  s += static_cast<char>('0' + frac % 10);
  // The sign is put on last, since the whole euros alone would lose it: -5 cents become "-0.05".
  return negative ? "-" + s : s;
}
