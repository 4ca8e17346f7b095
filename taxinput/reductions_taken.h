// The reductions of the trade earnings as the tax computation takes them, so
// that the earnings dialog shows beside its button the very sum the report
// prints: the real-estate unit value (item 1) only as 1.2 per cent of its
// percentage (item 2), the donations (items 9 to 12) only up to their
// limit, and the turnover and wages (item 13) only as the base of the
// per-mille limit. The computation takes its figures from here.
#pragma once

#include <cstdint>
#include <string>

#include "taxinput/earnings_record.h"

struct TReductionsTaken {
  std::int64_t RealEstateReduction = 0;
  std::int64_t DonationsFirst = 0;          // items 9 to 11
  std::int64_t DonationsAll = 0;            // items 9 to 12
  std::int64_t DonationLimit = 0;           // of the variant that applies
  std::int64_t DonationsFirstAllowed = 0;   // -1: the per-mille variant applies
  std::int64_t DonationsFirstExcess = 0;
  std::int64_t DonationsSecondClaimed = 0;
  std::int64_t DonationsSecondAllowed = 0;  // -1: the per-mille variant applies
  std::int64_t DonationsPerMilleAllowed = 0;  // -1: the percentage variant applies
  std::int64_t Total = 0;                   // "Summe der Kürzungen"
};

// adjustedProfit is the profit that the percentage limit of the donations
// starts from (ProfitForDonationLimit, less the tax as an expense where the
// method takes it off).
TReductionsTaken ReductionsTaken(const TEarningsRecord& earnings, std::int64_t adjustedProfit);

// The profit with the adjustments 5 and 6, as the record alone gives it.
std::int64_t ProfitForDonationLimit(const TEarningsRecord& earnings);

// The text beside the reductions button: the sum the report shows, for the
// record as it stands (before any tax as an expense).
std::string ReductionsSumText(const TEarningsRecord& earnings);
