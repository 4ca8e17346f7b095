// The trade-tax constants in force from assessment year (EZ) 2008 on, as
// data: one row per EZ in which one of them changed, each row complete, so
// the next change of the law is one more line in kLawTable.
//
//   const TLawLookup law = LookUpLaw(2027);
//   law.Row->FinancingAllowanceEuro  // 200000, from the row of 2025
//   law.Row->FromYear                // 2025: the "LawYear" the output names
//   law.BeyondTable                  // true: 2027 lies after kLawKnownUntil
#pragma once

#include <cstdint>
#include <span>

struct TLawRow {
  int FromYear;                          // the first EZ the row holds for
  std::int64_t FinancingAllowanceEuro;   // subtracted from the financing sum
  std::int64_t ImmovableShareNum;        // share of immovable rents counted
  std::int64_t ImmovableShareDen;
  std::int64_t EntityAllowanceEuro;      // allowance of allowance class 0
  // The property reduction as a fraction of PropertyValue: 168/10000 of the
  // Einheitswert (1.2 % of 140 %), later 11/10000 of the Grundsteuerwert.
  std::int64_t PropertyRateNum;
  std::int64_t PropertyRateDen;
  bool PropertyOnGrundsteuerwert;        // which value PropertyValue is
  std::int64_t Credit35FactorTenths;     // the income tax credit factor, 38 = 3.8
};

inline constexpr TLawRow kLawTable[] = {
    // from  allowance  immov.  class 0  property      GrStW  factor
    {2008, 100000, 13, 20, 3900, 168, 10000, false, 38},
    {2009, 100000, 13, 20, 5000, 168, 10000, false, 38},
    {2010, 100000, 1, 2, 5000, 168, 10000, false, 38},
    {2020, 200000, 1, 2, 5000, 168, 10000, false, 40},
    {2025, 200000, 1, 2, 5000, 11, 10000, true, 40},
};

// The last EZ the table is known to hold for; a later one computes with
// the last row and says so.
inline constexpr int kLawKnownUntil = 2026;

// Constants of every EZ from 2008.
inline constexpr std::int64_t kNaturalPersonAllowanceEuro = 24500;  // class 1
inline constexpr std::int64_t kBaseRatePerMille = 35;               // 3.5 %
inline constexpr std::int64_t kLossInFullEuro = 1000000;
inline constexpr std::int64_t kLossRestPercent = 60;

struct TLawLookup {
  const TLawRow* Row = nullptr;  // never null
  bool BeyondTable = false;      // Year > kLawKnownUntil: computed with the last row
  bool BeforeTable = false;      // Year < the first row: computed with the first row
};

// The row of the largest FromYear <= year (the first row for an earlier
// year, flagged BeforeTable).
TLawLookup LookUpLaw(int year);

std::span<const TLawRow> LawTable();
