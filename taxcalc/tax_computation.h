// The trade tax of one company by one of the four methods, with every
// intermediate figure the tax report prints. Made, computed, read and thrown
// away for each build of the report; never stored.
//
// Amounts are whole DM. The records hold them as 32-bit values; here every
// field and intermediate is 64 bits wide with the same truncating integer
// divisions, so the figures equal the DOS version's wherever its 32-bit
// arithmetic did not overflow, and are right where it did (a large real
// estate unit value times its percentage, a large base amount times the
// multiplier). Products and quotients with fractions go through Real.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "companies/company_master_rec.h"
#include "multipliers/multiplier_entry.h"
#include "platform/tv/object.h"
#include "taxinput/capital_record.h"
#include "taxinput/earnings_record.h"

// The multiplier store's Get: the entry under a municipality key, or nullptr
// when the store has none.
using TMultiplierLookup =
    std::function<std::unique_ptr<TMultiplierEntry>(const std::string& key)>;

class TTaxComputation : public TObject {
 public:
  // Methods of treating the trade tax as a business expense.
  static constexpr std::uint8_t kMethodExact = 0;
  static constexpr std::uint8_t kMethodNineTenths = 1;
  static constexpr std::uint8_t kMethodLarger = 2;
  static constexpr std::uint8_t kMethodNone = 3;

  // Init: copies the three records, takes the method from the low byte of the
  // report options' method word, sets the allowance and rates by category
  // and fetches the multiplier of the company's municipality (0 when the
  // store has no entry for it or the entry's multiplier is empty). The
  // iteration word of the options matters only with the method word 0.
  TTaxComputation(const TCompanyMasterRec& master, const TEarningsRecord& earnings,
                  const TCapitalRecord& capital, std::uint16_t methodWord,
                  std::uint16_t iterationWord, const TMultiplierLookup& lookup);

  void Compute();

  std::uint8_t Method = 0;  // after Compute, method 2 reads as the one that applied
  TCompanyMasterRec Master;
  TEarningsRecord Earnings;
  TCapitalRecord Capital;

  std::int64_t DebtAllowance = 0;
  std::int64_t DebtExcessHalf = 0;
  std::int64_t CapitalAdditionsTotal = 0;
  std::int64_t CapitalReductionsTotal = 0;
  std::int64_t CapitalAdjusted = 0;
  std::int64_t CapitalRounded = 0;
  std::int64_t CapitalAllowance = 0;
  std::int64_t TaxableCapital = 0;
  std::int64_t CapitalBaseAmount = 0;
  std::int64_t CapitalTax = 0;
  std::int64_t InterestHalf = 0;
  std::int64_t RealEstateReduction = 0;
  std::int64_t TaxAsExpense = 0;
  std::int64_t AdjustedProfit = 0;
  std::int64_t DonationsFirst = 0;
  std::int64_t DonationsFirstAllowed = 0;  // -1: the per-mille variant applies
  std::int64_t DonationLimit = 0;
  std::int64_t DonationsFirstExcess = 0;
  std::int64_t DonationsSecondAllowed = 0;  // -1: the per-mille variant applies
  std::int64_t DonationsSecondClaimed = 0;
  std::int64_t DonationsAll = 0;
  std::int64_t DonationsPerMilleAllowed = 0;  // -1: the percentage variant applies
  std::int64_t ProfitAdjustmentsTotal = 0;
  std::int64_t AdditionsTotal = 0;
  std::int64_t ReductionsTotal = 0;
  std::int64_t RemainingPayment = 0;
  std::int64_t EarningsBeforeRounding = 0;
  std::int64_t EarningsRounded = 0;
  std::int64_t EarningsAllowance = 0;
  std::int64_t EarningsAllowanceUsed = 0;
  std::int64_t TaxableEarnings = 0;
  std::array<std::int64_t, 5> Rates{};  // per mille; Rates[0] is the first band's
  std::array<std::int64_t, 5> Bands{};
  std::int64_t EarningsBaseAmount = 0;
  std::int64_t EarningsTax = 0;
  std::int64_t TotalTax = 0;
  std::int64_t NineTenthsTax = 0;
  std::int64_t Multiplier = 0;

 private:
  void StepCapital();
  void StepCapitalBaseAndTax();
  void StepMethod();
  void StepRemainingPayment();

  void EarningsPass();
  void EarningsBaseAndTax();
  std::int64_t Iterate();
  std::int64_t SinglePass();

  std::uint16_t MethodWord;
  std::uint16_t IterationWord;
};
