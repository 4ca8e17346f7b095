// The trade tax of one EZ from 2008 on, in the numbered steps of the law:
// every amount in whole cents (int64), a fraction of a cent dropped toward
// zero at each step that divides. Nothing here reads a file; the caller
// hands over the inputs, the company's allowance class and what the
// multiplier store says for its municipality.
//
//   const TLaw2008Result r = ComputeLaw2008(rec, master.AllowanceClass(), storeMultiplier);
//   r.BaseAmount                 // 124250 for 1 242.50 €
//   Law2008Amounts(r)            // {"FinancingSum", cents} ... in output order
//   EuroText(r.BaseAmount)       // "1242.50"
//
// The whole computation of a company (its GEWST08.DAT, master and the open
// multiplier store) is in taxlaw/company_law2008.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "taxlaw/gewst08_record.h"
#include "taxlaw/law_table.h"

struct TLaw2008Result {
  int Year = 0;                  // the EZ of the inputs
  int LawYear = 0;               // FromYear of the law row used
  int AllowanceClass = 0;        // as the master record holds it
  std::int64_t MultiplierUsed = 0;  // percent: the override, else the store's, else 0
  bool BeyondTable = false;      // Year > kLawKnownUntil: computed with the last row
  bool MissingMultiplier = false;  // no override and no store entry: 0 used, warn
  TLawRow Law{};                 // the row used, for the report's share texts

  // The parts of step 1, for the report's lines.
  std::int64_t RentMovablePart = 0;    // c(RentMovable) / 5
  std::int64_t RentImmovablePart = 0;  // c(RentImmovable) * the row's share
  std::int64_t LicencesPart = 0;       // c(Licences) / 4
  std::int64_t ClassAllowance = 0;     // the class's allowance before step 10's min

  // Steps 1-16 in cents (step 12 is MultiplierUsed above).
  std::int64_t FinancingSum = 0;         // 1
  std::int64_t FinancingAllowance = 0;   // 2
  std::int64_t FinancingAddition = 0;    // 2
  std::int64_t Additions = 0;            // 3
  std::int64_t PropertyReduction = 0;    // 4
  std::int64_t Reductions = 0;           // 5
  std::int64_t Earnings = 0;             // 6, before the loss deduction
  std::int64_t LossUsed = 0;             // 7
  std::int64_t EarningsAfterLoss = 0;    // 8
  std::int64_t EarningsRounded = 0;      // 9
  std::int64_t Allowance = 0;            // 10
  std::int64_t TaxableEarnings = 0;      // 10
  std::int64_t BaseAmount = 0;           // 11
  std::int64_t TradeTax = 0;             // 13
  std::int64_t Settlement = 0;           // 14, negative = refund
  std::int64_t Credit35 = 0;             // 15, class 1 only
  std::int64_t LossCarriedForward = 0;   // 16
};

// storeMultiplier: the store's multiplier of the company's municipality in
// percent, nullopt when the store has no entry (counts as 0 and sets
// MissingMultiplier unless the record's Multiplier overrides it). The record
// is taken as it is: a caller with a file read through ReadGewSt08File has
// its out-of-range values already counted as 0.
TLaw2008Result ComputeLaw2008(const TGewSt08Record& in, int allowanceClass,
                              std::optional<std::int64_t> storeMultiplier);

// The 16 amounts of steps 1-16 with their names, in the order tarvocalc
// lists them after Year, LawYear, AllowanceClass and MultiplierUsed.
std::vector<std::pair<std::string_view, std::int64_t>> Law2008Amounts(const TLaw2008Result& r);

// Cents as euros with a point and two decimals, '-' before a negative
// amount: 124250 -> "1242.50", -5 -> "-0.05".
std::string EuroText(std::int64_t cents);
