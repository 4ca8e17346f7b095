/*
 * Works out the donations under both rules, keeps the larger amount and adds it to the other
 * reductions. The two variants fill the same result record and both overwrite DonationLimit, so
 * the call made last decides which limit remains. ReductionsSumText takes the profit from the
 * record itself, runs the computation and formats its total.
 */
#include "taxinput/reductions_taken.h"

#include <algorithm>

#include "taxinput/group_sum_text.h"

namespace {

// The donations up to a tenth of the profit and addition 7: items 9 to 11
// first, what they exceed by joining item 12 in the second group.
std::int64_t PercentageVariant(const TEarningsRecord& e, std::int64_t adjustedProfit,
                               TReductionsTaken& r) {
  // A loss would make the limit negative; held at 0, it allows no donation.
  r.DonationLimit = std::max<std::int64_t>((adjustedProfit + e.Additions(7)) / 10, 0);
  if (r.DonationsFirst > r.DonationLimit) {
    r.DonationsFirstAllowed = r.DonationLimit;
    r.DonationsFirstExcess = r.DonationsFirst - r.DonationLimit;
  } else {
    r.DonationsFirstAllowed = r.DonationsFirst;
    r.DonationsFirstExcess = 0;
  }
  // With a limit of 10000, 12000 in items 9 to 11 and 3000 in item 12, 2000 move over, 5000 are
  // claimed here and 15000 are allowed in all.
  r.DonationsSecondClaimed = r.DonationsFirstExcess + e.Reductions(12);
  r.DonationsSecondAllowed = std::min(r.DonationsSecondClaimed, r.DonationLimit);
  return r.DonationsSecondAllowed + r.DonationsFirstAllowed;
}

// All donations up to 2 per mille of the turnover and wages (item 13).
std::int64_t PerMilleVariant(const TEarningsRecord& e, TReductionsTaken& r) {
  r.DonationLimit = std::max<std::int64_t>(e.Reductions(13) / 500, 0);
  r.DonationsPerMilleAllowed = std::min(r.DonationsAll, r.DonationLimit);
  return r.DonationsPerMilleAllowed;
}

}  // namespace

TReductionsTaken ReductionsTaken(const TEarningsRecord& e, std::int64_t adjustedProfit) {
  TReductionsTaken r;
  // Each division drops its fraction, so the order counts: 100000 at 140 per cent gives 140000,
  // then 1680. Widening the first factor keeps the product out of 32-bit arithmetic.
  r.RealEstateReduction = std::int64_t{e.Reductions(1)} * e.Reductions(2) / 100 * 12 / 1000;
  r.Total = r.RealEstateReduction;
  for (int item = 3; item <= 8; ++item) r.Total += e.Reductions(item);
  r.DonationsFirst = std::int64_t{e.Reductions(9)} + e.Reductions(10) + e.Reductions(11);
  r.DonationsAll = r.DonationsFirst + e.Reductions(12);
  // Both variants read the donation sums set just above.
  const std::int64_t percentage = PercentageVariant(e, adjustedProfit, r);
  const std::int64_t perMille = PerMilleVariant(e, r);
  // On a tie the percentage variant applies.
  if (perMille > percentage) {
    r.DonationsFirstAllowed = -1;
    r.DonationsSecondAllowed = -1;
    r.Total += r.DonationsPerMilleAllowed;
  } else {
    // Evaluated again so that DonationLimit shows this variant's limit.
    PercentageVariant(e, adjustedProfit, r);
    r.DonationsPerMilleAllowed = -1;
    r.Total += r.DonationsSecondAllowed + r.DonationsFirstAllowed;
  }
  r.Total += std::int64_t{e.Reductions(14)} + e.Reductions(15);
  return r;
}

std::int64_t ProfitForDonationLimit(const TEarningsRecord& e) {
  return std::int64_t{e.Profit()} + e.ProfitAdjustments(5) + e.ProfitAdjustments(6);
}

std::string ReductionsSumText(const TEarningsRecord& e) {
  return GroupSumText(ReductionsTaken(e, ProfitForDonationLimit(e)).Total);
}
