/*
 * Checks the trade tax computation against figures worked out by hand. Each entry of kCases goes
 * through one loop: its euros fill a fresh record, ComputeLaw2008 runs on it, and Figure fetches
 * each expected amount from the result by name. A rule is thus tested by adding a table entry,
 * with no new code. Two smaller tests cover the euro text and the choice of the law row, including
 * the years just outside the table.
 */
#include "taxlaw/law2008_computation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using R = TGewSt08Record;

// Inputs are whole euros but expectations are cents, so a profit of 60000 comes back as Earnings
// 6000000. Only the figures named in expect are compared; the rest of the result goes unchecked,
// so a case should name each step it is meant to pin down.
struct Case {
  const char* what;
  int year;
  int allowanceClass;
  // nullopt and 0 are different inputs: only nullopt together with no override in the record sets
  // MissingMultiplier.
  std::optional<std::int64_t> store;               // the store's multiplier; nullopt: no entry
  std::vector<std::pair<int, std::int64_t>> euros;  // inputs: field k, whole euros
  std::vector<std::pair<std::string_view, std::int64_t>> expect;  // amounts in cents
};

// Every figure a case may check, by the name tarvocalc prints (plus the
// flags and the parts of step 1).
std::optional<std::int64_t> Figure(const TLaw2008Result& r, std::string_view name) {
  // These stand outside the 16 amounts of Law2008Amounts, so they are paired with their names
  // here. The two flags become 0 or 1 as integers, which is why the cases expect {"BeyondTable",
  // 1} and not true.
  const std::pair<std::string_view, std::int64_t> others[] = {
      {"LawYear", r.LawYear},
      {"MultiplierUsed", r.MultiplierUsed},
      {"BeyondTable", r.BeyondTable},
      {"MissingMultiplier", r.MissingMultiplier},
      {"RentImmovablePart", r.RentImmovablePart},
      {"ClassAllowance", r.ClassAllowance},
  };
  // A name found here wins over one in Law2008Amounts, which is searched afterwards.
  for (const auto& [n, v] : others)
    if (n == name) return v;
  for (const auto& [n, v] : Law2008Amounts(r))
    if (n == name) return v;
  // An unknown name has to differ from an amount of 0; otherwise a misspelt name with an expected
  // 0 would pass unnoticed.
  return std::nullopt;
}

// The sole trader, traced: 60000 less the allowance of 24500 leaves 35500; 3.5 % of it is 1242.50,
// and 400 % of that is 4970.00. Prepayments of 5000 turn this into a settlement of -30.00. The
// credit is 4.0 times 1242.50, also 4970.00. With the override of 380 the tax is only 4721.50 and
// the credit stops there, so that case pins the cap. In the GmbH case the financing sum is 50000 +
// 24000/5 + 132000/2 = 120800; a quarter of the 20800 above the allowance gives 5200.
const Case kCases[] = {
    {"sole trader of the textbook, with prepayments above the tax", 2024, 1, 400,
     {{R::kProfit, 60000}, {R::kPrepayments, 5000}},
     {{"LawYear", 2020}, {"Earnings", 6000000}, {"EarningsRounded", 6000000},
      {"Allowance", 2450000}, {"TaxableEarnings", 3550000}, {"BaseAmount", 124250},
      {"TradeTax", 497000}, {"Credit35", 497000}, {"Settlement", -3000},
      {"LossCarriedForward", 0}}},
    {"GmbH of the textbook, EZ 2019", 2019, 2, 400,
     {{R::kProfit, 150000}, {R::kDebtCharges, 40000}, {R::kAnnuities, 9000},
      {R::kSilentPartners, 1000}, {R::kRentMovable, 24000}, {R::kRentImmovable, 132000},
      {R::kPropertyValue, 200000}},
     {{"LawYear", 2010}, {"FinancingSum", 12080000}, {"FinancingAllowance", 10000000},
      {"FinancingAddition", 520000}, {"Additions", 520000}, {"PropertyReduction", 336000},
      {"Reductions", 336000}, {"Earnings", 15184000}, {"EarningsRounded", 15180000},
      {"Allowance", 0}, {"BaseAmount", 531300}, {"TradeTax", 2125200}, {"Credit35", 0}}},

    // Each row of the law table at its first year and the year before.
    {"2008: allowance of class 0 is 3 900", 2008, 0, 400, {{R::kProfit, 10000}},
     {{"LawYear", 2008}, {"ClassAllowance", 390000}, {"TaxableEarnings", 610000}}},
    {"2009: allowance of class 0 is 5 000", 2009, 0, 400, {{R::kProfit, 10000}},
     {{"LawYear", 2009}, {"ClassAllowance", 500000}, {"TaxableEarnings", 500000}}},
    {"2009: 13/20 of immovable rents", 2009, 2, 400, {{R::kRentImmovable, 1000}},
     {{"RentImmovablePart", 65000}}},
    {"2010: 1/2 of immovable rents", 2010, 2, 400, {{R::kRentImmovable, 1000}},
     {{"LawYear", 2010}, {"RentImmovablePart", 50000}}},
    {"2019: financing allowance 100 000, credit factor 3.8", 2019, 1, 400,
     {{R::kProfit, 100000}, {R::kDebtCharges, 200000}},
     {{"FinancingAddition", 2500000}, {"Earnings", 12500000}, {"BaseAmount", 351750},
      {"TradeTax", 1407000}, {"Credit35", 1336650}}},
    {"2020: financing allowance 200 000, credit factor 4.0", 2020, 1, 400,
     {{R::kProfit, 100000}, {R::kDebtCharges, 200000}},
     {{"LawYear", 2020}, {"FinancingAddition", 0}, {"Earnings", 10000000},
      {"BaseAmount", 264250}, {"TradeTax", 1057000}, {"Credit35", 1057000}}},
    {"2024: 1.68 % of the Einheitswert", 2024, 2, 400, {{R::kPropertyValue, 100000}},
     {{"PropertyReduction", 168000}, {"Earnings", -168000}}},
    {"2025: 0.11 % of the Grundsteuerwert", 2025, 2, 400, {{R::kPropertyValue, 100000}},
     {{"LawYear", 2025}, {"PropertyReduction", 11000}}},
    {"the extended reduction replaces the one on the property value", 2024, 2, 400,
     {{R::kPropertyValue, 100000}, {R::kExtendedPropertyReduction, 5000}},
     {{"PropertyReduction", 500000}}},

    {"financing allowance exactly reached", 2020, 2, 400, {{R::kDebtCharges, 200000}},
     {{"FinancingSum", 20000000}, {"FinancingAddition", 0}}},
    {"financing allowance passed by one euro", 2020, 2, 400, {{R::kDebtCharges, 200001}},
     {{"FinancingAddition", 25}, {"Additions", 25}}},

    {"loss deduction at exactly the million", 2024, 2, 400,
     {{R::kProfit, 1000000}, {R::kLossCarryForward, 2000000}},
     {{"LossUsed", 100000000}, {"EarningsAfterLoss", 0}, {"EarningsRounded", 0},
      {"LossCarriedForward", 100000000}}},
    {"loss deduction one euro above the million: 60 % of the euro", 2024, 2, 400,
     {{R::kProfit, 1000001}, {R::kLossCarryForward, 2000000}},
     {{"LossUsed", 100000060}, {"EarningsAfterLoss", 40}, {"EarningsRounded", 0},
      {"LossCarriedForward", 99999940}}},
    {"60 % of the earnings above the million bind", 2024, 2, 400,
     {{R::kProfit, 2000000}, {R::kLossCarryForward, 5000000}},
     {{"LossUsed", 160000000}, {"EarningsAfterLoss", 40000000}, {"LossCarriedForward", 340000000}}},
    {"loss smaller than the earnings above the million is used whole", 2024, 2, 400,
     {{R::kProfit, 3000000}, {R::kLossCarryForward, 1500000}},
     {{"LossUsed", 150000000}, {"EarningsAfterLoss", 150000000}, {"LossCarriedForward", 0}}},
    {"a negative year feeds the loss carried forward", 2024, 1, 400,
     {{R::kProfit, -50000}, {R::kLossCarryForward, 10000}},
     {{"Earnings", -5000000}, {"LossUsed", 0}, {"EarningsAfterLoss", -5000000},
      {"EarningsRounded", 0}, {"Allowance", 0}, {"BaseAmount", 0}, {"Credit35", 0},
      {"LossCarriedForward", 6000000}}},

    {"half a cent of the tax dropped", 2024, 2, 401, {{R::kProfit, 100}},
     {{"BaseAmount", 350}, {"TradeTax", 1403}}},
    {"half a cent of the financing quarter dropped", 2010, 2, 400,
     {{R::kDebtCharges, 100000}, {R::kRentImmovable, 1}},
     {{"FinancingSum", 10000050}, {"FinancingAddition", 12}}},
    {"rounding to 100 euros, a cent short of the next hundred", 2024, 2, 400,
     {{R::kProfit, 10099}},
     {{"Earnings", 1009900}, {"EarningsRounded", 1000000}}},

    {"an override multiplier beats the store's", 2024, 1, 400,
     {{R::kProfit, 60000}, {R::kMultiplier, 380}},
     {{"MultiplierUsed", 380}, {"TradeTax", 472150}, {"Credit35", 472150},
      {"MissingMultiplier", 0}}},
    {"an override needs no store entry", 2024, 2, std::nullopt,
     {{R::kProfit, 10000}, {R::kMultiplier, 250}},
     {{"MultiplierUsed", 250}, {"MissingMultiplier", 0}}},
    {"no override and no store entry: 0, and said", 2024, 2, std::nullopt, {{R::kProfit, 10000}},
     {{"MultiplierUsed", 0}, {"TradeTax", 0}, {"MissingMultiplier", 1}}},

    {"the last year the table is known for", 2026, 2, 400, {}, {{"LawYear", 2025}, {"BeyondTable", 0}}},
    {"a year beyond the table computes with the last row", 2027, 2, 400,
     {{R::kPropertyValue, 100000}},
     {{"LawYear", 2025}, {"BeyondTable", 1}, {"PropertyReduction", 11000},
      {"FinancingAllowance", 20000000}}},

    {"corporations and unknown classes have no allowance and no credit", 2024, 7, 400,
     {{R::kProfit, 10000}}, {{"ClassAllowance", 0}, {"TaxableEarnings", 1000000}, {"Credit35", 0}}},
    {"an amount out of its range counts as 0", 2024, 2, 400,
     {{R::kProfit, 10000}, {R::kDebtCharges, -5}, {R::kLicences, R::kMaxAmount + 1}},
     {{"FinancingSum", 0}, {"Earnings", 1000000}}},
};

// A failed EXPECT lets the loop go on, so one run can report several wrong figures and cases.
TEST(Law2008ComputationTest, Cases) {
  for (const Case& c : kCases) {
    // All cases share the same lines of code, so without the trace a failure would not tell which
    // entry it came from.
    SCOPED_TRACE(c.what);
    // A new record per case keeps the amounts of one case out of the next.
    TGewSt08Record in = NewGewSt08Record(c.year);
    for (const auto& [k, v] : c.euros) in.SetAmount(k, v);
    const TLaw2008Result r = ComputeLaw2008(in, c.allowanceClass, c.store);
    // Year and class must come back as they were given, even where the computation falls back:
    // 2027 stays 2027 although its LawYear is 2025, and class 7 stays 7.
    EXPECT_EQ(r.Year, c.year);
    EXPECT_EQ(r.AllowanceClass, c.allowanceClass);
    for (const auto& [name, expected] : c.expect) {
      const std::optional<std::int64_t> got = Figure(r, name);
      // ASSERT is needed here because the next line dereferences the optional, which is undefined
      // when it is empty. It leaves the whole test, so cases after a wrong name do not run.
      ASSERT_TRUE(got) << name;
      EXPECT_EQ(*got, expected) << name;
    }
  }
}

// Amounts under one euro are the delicate ones: -5 / 100 is 0 in integer division, so the sign has
// to be written separately, and the cents need a leading zero.
TEST(Law2008ComputationTest, AmountsAsEuros) {
  const struct {
    std::int64_t cents;
    const char* text;
  } cases[] = {{124250, "1242.50"}, {0, "0.00"}, {5, "0.05"}, {-5, "-0.05"},
               {-310000, "-3100.00"}, {99999999999999, "999999999999.99"}};
  for (const auto& c : cases) EXPECT_EQ(EuroText(c.cents), c.text) << c.cents;
}

TEST(Law2008ComputationTest, LawTableLookUp) {
  // Each row from its first year; before the first, the first; after the
  // known years, the last, flagged.
  for (const TLawRow& row : LawTable()) {
    // Rows are compared by address, which also proves that LookUpLaw points into the table and not
    // at a copy. The loop variable must stay a reference for this to hold.
    EXPECT_EQ(LookUpLaw(row.FromYear).Row, &row);
    // The first row has no predecessor, and &row - 1 would point before the array; the year before
    // it is checked below.
    if (&row != &LawTable().front()) {
      // The year before a change must still get the older row: 2019 belongs to the row of 2010,
      // not to that of 2020.
      EXPECT_EQ(LookUpLaw(row.FromYear - 1).Row, &row - 1);
    }
  }
  EXPECT_TRUE(LookUpLaw(2007).BeforeTable);
  EXPECT_EQ(LookUpLaw(2007).Row, &LawTable().front());
  // The flag depends on kLawKnownUntil, not on the last FromYear: 2026 uses the row of 2025 and is
  // still within the known years.
  EXPECT_FALSE(LookUpLaw(kLawKnownUntil).BeyondTable);
  EXPECT_TRUE(LookUpLaw(kLawKnownUntil + 1).BeyondTable);
  EXPECT_EQ(LookUpLaw(2099).Row, &LawTable().back());
}

}  // namespace
