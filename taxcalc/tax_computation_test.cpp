/*
 * Runs the trade tax computation on hand-built company records and compares the figures with
 * numbers that can be followed on paper. A table entry changes a default Inputs, Compute turns it
 * into a map from figure name to value, and RunCases looks up the figures the entry names. One
 * test lists the full set of figures, one holds the earnings dialog's sum against the computation,
 * and the last feeds in the ends of the 32-bit range. Many expected values hang on truncation,
 * rounding or the number of passes, so a change in the order of the arithmetic shows up here.
 */
#include "taxcalc/tax_computation.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "taxcalc/tax_computation_fields.h"
#include "taxinput/earnings_dialog.h"
#include "taxinput/earnings_group_buttons.h"
#include "taxinput/group_sum_text.h"
#include "taxinput/reductions_taken.h"

namespace {

constexpr const char* kTown = "MUSTERSTADT";

// Starting point that the cases alter: a partnership with method word 1, a multiplier of 400 and
// no amounts. Under method 1 the tax does not lower the profit it is computed from, so a case that
// leaves the method alone can be traced in one go.
struct Inputs {
  TCompanyMasterRec master;
  TEarningsRecord earnings;  // the defaults: real-estate percentage 140
  TCapitalRecord capital;
  std::optional<std::string> multiplierText = "400";  // nullopt: no entry in the store
  std::uint16_t methodWord = 1;
  std::uint16_t iterationWord = 0;

  Inputs() {
    master.SetShortName("TEST");
    // The town has to equal the key tested in Compute's lookup; otherwise the lookup returns
    // nullptr and the taxes come out as 0.
    master.SetMunicipality(kTown);
    master.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  }
};

// Builds a new computation per call, so no figure carries over between cases. The lookup refers to
// the inputs instead of copying them, which holds because it is used only during this call.
std::map<std::string, std::int64_t> Compute(const Inputs& in) {
  const TMultiplierLookup lookup = [&in](const std::string& key) {
    std::unique_ptr<TMultiplierEntry> entry;
    // Keeps two causes of a multiplier of 0 apart: nullopt leaves the entry null, while an empty
    // string still yields an entry, one with an empty text.
    if (key == kTown && in.multiplierText) {
      entry = std::make_unique<TMultiplierEntry>();
      entry->SetMultiplierText(*in.multiplierText);
    }
    return entry;
  };
  TTaxComputation c(in.master, in.earnings, in.capital, in.methodWord, in.iterationWord, lookup);
  c.Compute();
  std::map<std::string, std::int64_t> fields;
  for (const auto& [name, value] : TaxComputationFields(c)) fields[name] = value;
  return fields;
}

// After the allowance of 48 000, 52 000 is taxable: 24 000 at 10 per mille gives 240, 24 000 at 20
// gives 480 and the last 4 000 at 30 gives 120. The sum 840 times 400 / 100 is 3 360, and nine
// tenths of that is the payment of 3 024.
TEST(TaxComputationTest, WorkedExampleFigureByFigure) {
  Inputs in;
  in.earnings.SetProfit(100000);
  const auto f = Compute(in);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"Method", 1},
      {"DebtAllowance", 0},
      {"DebtExcessHalf", 0},
      {"CapitalAdditionsTotal", 0},
      {"CapitalReductionsTotal", 0},
      {"CapitalAdjusted", 0},
      {"CapitalRounded", 0},
      {"CapitalAllowance", 0},
      {"TaxableCapital", 0},
      {"CapitalBaseAmount", 0},
      {"CapitalTax", 0},
      {"InterestHalf", 0},
      {"RealEstateReduction", 0},
      {"TaxAsExpense", 0},
      {"AdjustedProfit", 100000},
      {"DonationsFirst", 0},
      {"DonationsFirstAllowed", 0},
      {"DonationLimit", 10000},
      {"DonationsFirstExcess", 0},
      {"DonationsSecondAllowed", 0},
      {"DonationsSecondClaimed", 0},
      {"DonationsAll", 0},
      {"DonationsPerMilleAllowed", -1},
      {"ProfitAdjustmentsTotal", 0},
      {"AdditionsTotal", 0},
      {"ReductionsTotal", 0},
      {"RemainingPayment", 3024},
      {"EarningsBeforeRounding", 100000},
      {"EarningsRounded", 100000},
      {"EarningsAllowance", 48000},
      {"EarningsAllowanceUsed", 48000},
      {"TaxableEarnings", 52000},
      {"Rates1", 10},
      {"Rates2", 20},
      {"Rates3", 30},
      {"Rates4", 40},
      {"Rates5", 50},
      {"Bands1", 240},
      {"Bands2", 480},
      {"Bands3", 120},
      {"Bands4", 0},
      {"Bands5", 0},
      {"EarningsBaseAmount", 840},
      {"EarningsTax", 3360},
      {"TotalTax", 3360},
      {"NineTenthsTax", 3024},
      {"Multiplier", 400},
  };
  std::vector<std::pair<std::string, std::int64_t>> actual;
  // Fetches the values in the order of the expected list, since the map sorts by name; at() throws
  // when a name is absent.
  for (const auto& [name, value] : expected) actual.emplace_back(name, f.at(name));
  EXPECT_EQ(actual, expected);
  // The comparison above sees only the listed names; the size catches a figure added to the field
  // list but not entered here.
  EXPECT_EQ(f.size(), expected.size());
}

// setup receives Inputs with the defaults, so an entry states only its differences. expected may
// name just some of the figures; the rest go unchecked.
struct Case {
  const char* name;
  std::function<void(Inputs&)> setup;
  std::vector<std::pair<const char*, std::int64_t>> expected;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Inputs in;
    c.setup(in);
    const auto f = Compute(in);
    for (const auto& [name, value] : c.expected) {
      // A misspelt figure name ends the table here, because the ASSERT returns from RunCases and
      // later entries do not run. A wrong value only records a failure and the loop goes on.
      ASSERT_TRUE(f.count(name)) << name;
      EXPECT_EQ(f.at(name), value) << c.name << ": " << name;
    }
  }
}

TEST(TaxComputationTest, EarningsSide) {
  RunCases({
      {"bands at 150 000",
       [](Inputs& in) {
         // 198 000 less 48 000 leaves 150 000. Four bands of 24 000 take 96 000 at 1 to 4 per
         // cent, and the remaining 54 000 at 5 per cent gives 2 700.
         in.methodWord = 3;
         in.earnings.SetProfit(198000);
       },
       {{"TaxableEarnings", 150000}, {"Bands1", 240}, {"Bands2", 480}, {"Bands3", 720},
        {"Bands4", 960}, {"Bands5", 2700}, {"EarningsBaseAmount", 5100}, {"EarningsTax", 20400},
        {"TotalTax", 20400}, {"NineTenthsTax", 0}, {"RemainingPayment", 20400}}},
      {"half rates, category 1",
       [](Inputs& in) {
         // The halving acts on the rates, not on the band widths: the first band is still 24 000
         // wide and gives 24 000 x 5 / 1000 = 120. The tax is half of the case above, 10 200.
         in.methodWord = 3;
         in.master.SetHalfRatesWord(1);
         in.earnings.SetProfit(198000);
       },
       {{"Rates1", 5}, {"Rates2", 10}, {"Rates3", 15}, {"Rates4", 20}, {"Rates5", 25},
        {"Bands1", 120}, {"Bands2", 240}, {"Bands3", 360}, {"Bands4", 480}, {"Bands5", 1350},
        {"EarningsBaseAmount", 2550}, {"EarningsTax", 10200}}},
      {"half rates, category 0",
       [](Inputs& in) {
         // Category 0 has no graded bands: the whole taxable amount falls into the first slot, 100
         // 000 x 25 / 1000 = 2 500, and the others stay 0.
         in.methodWord = 3;
         in.master.SetHalfRatesWord(1);
         in.master.SetAllowanceClass(TCompanyMasterRec::kAllowanceCompany);
         in.earnings.SetProfit(107500);
       },
       {{"EarningsAllowance", 7500}, {"EarningsAllowanceUsed", 7500}, {"TaxableEarnings", 100000},
        {"Rates1", 25}, {"Rates2", 0}, {"Bands1", 2500}, {"Bands2", 0}, {"EarningsTax", 10000}}},
      {"half rates, category 2: 2.5 % of 100 lies below 2.5",
       [](Inputs& in) {
         // Pins the rounding of a product that is 2.5 on paper. It has to come out as 2; exact
         // integer arithmetic with halves rounded up would give 3, and a tax of 12 instead of 8.
         in.methodWord = 3;
         in.master.SetHalfRatesWord(1);
         in.master.SetAllowanceClass(TCompanyMasterRec::kAllowanceCorporation);
         in.earnings.SetProfit(100);
       },
       {{"EarningsAllowance", 0}, {"TaxableEarnings", 100}, {"Rates1", 25}, {"Bands1", 2},
        {"EarningsTax", 8}}},
      {"negative earnings are not rounded",
       [](Inputs& in) { in.earnings.SetProfit(-12345); },
       {{"EarningsBeforeRounding", -12345}, {"EarningsRounded", -12345},
        {"EarningsAllowanceUsed", 0}, {"TaxableEarnings", 0}, {"Bands1", 0}, {"TotalTax", 0},
        {"DonationLimit", 0}}},
      {"earnings below the allowance",
       [](Inputs& in) { in.earnings.SetProfit(30050); },
       {{"EarningsRounded", 30000}, {"EarningsAllowanceUsed", 30000}, {"TaxableEarnings", 0}}},
      {"every earnings item in its place",
       [](Inputs& in) {
         in.methodWord = 3;
         TEarningsRecord& e = in.earnings;
         e.SetProfit(100000);
         // The loss comes off together with the reductions: 102 300 + 1 007 + 19 997 - 25 330 - 10
         // 000 = 87 974, which is cut to 87 900.
         e.SetLossCarryForward(10000);
         // Items 5 and 6 join the profit, 100 000 + 2 000 + 300 = 102 300, while items 1 and 15
         // form the separate total of 1 007. Item 5 is also taken off the tax at the end: 2 232 -
         // 2 000 = 232.
         e.SetProfitAdjustments(1, 1000);
         e.SetProfitAdjustments(5, 2000);
         e.SetProfitAdjustments(6, 300);
         e.SetProfitAdjustments(15, 7);
         // Item 1 counts by half, cut toward zero: -7 becomes -3, so the additions are 20 000 - 3
         // = 19 997. The donation limit is a tenth of 102 300 + 20 000, thus 12 230.
         e.SetAdditions(1, -7);
         e.SetAdditions(7, 20000);
         // Item 2 keeps its default of 140, so 100 000 becomes 140 000, and 12 per mille of that
         // is 1 680.
         e.SetReductions(1, 100000);
         e.SetReductions(3, 500);
         // The first kind claims 15 000 against the limit of 12 230. The 2 770 left over moves to
         // the second kind, 8 000 + 2 770 = 10 770, which fits under the same limit. So the full
         // 23 000 counts, and the reductions are 1 680 + 500 + 23 000 + 150 = 25 330.
         e.SetReductions(9, 15000);
         e.SetReductions(12, 8000);
         e.SetReductions(14, 100);
         e.SetReductions(15, 50);
       },
       {{"ProfitAdjustmentsTotal", 1007}, {"AdjustedProfit", 102300}, {"InterestHalf", -3},
        {"AdditionsTotal", 19997}, {"RealEstateReduction", 1680}, {"DonationsFirst", 15000},
        {"DonationsAll", 23000}, {"DonationLimit", 12230}, {"DonationsFirstAllowed", 12230},
        {"DonationsFirstExcess", 2770}, {"DonationsSecondClaimed", 10770},
        {"DonationsSecondAllowed", 10770}, {"DonationsPerMilleAllowed", -1},
        {"ReductionsTotal", 25330}, {"EarningsBeforeRounding", 87974}, {"EarningsRounded", 87900},
        {"TaxableEarnings", 39900}, {"Bands2", 318}, {"EarningsTax", 2232},
        {"RemainingPayment", 232}}},
      {"equal donation variants take the percentage one",
       [](Inputs& in) {
         // Both variants allow 1 000, the per-mille one through its limit of 500 000 x 2 / 1000.
         // Only a strictly larger per-mille result replaces the percentage one.
         in.earnings.SetProfit(100000);
         in.earnings.SetReductions(9, 1000);
         in.earnings.SetReductions(13, 500000);
       },
       {{"DonationsFirstAllowed", 1000}, {"DonationsSecondAllowed", 0},
        {"DonationsPerMilleAllowed", -1}, {"DonationLimit", 10000}, {"ReductionsTotal", 1000},
        {"EarningsBeforeRounding", 99000}}},
      {"a larger per-mille variant",
       [](Inputs& in) {
         // The limit 15 000 000 x 2 / 1000 = 30 000 covers all 23 000, against twice 10 000 by
         // percentage. The excess of 5 000 and the claim of 13 000 come from the percentage
         // variant and keep their values although it was not chosen.
         in.earnings.SetProfit(100000);
         in.earnings.SetReductions(9, 15000);
         in.earnings.SetReductions(12, 8000);
         in.earnings.SetReductions(13, 15000000);
       },
       {{"DonationsFirstAllowed", -1}, {"DonationsSecondAllowed", -1},
        {"DonationsPerMilleAllowed", 23000}, {"DonationLimit", 30000},
        {"DonationsFirstExcess", 5000}, {"DonationsSecondClaimed", 13000},
        {"ReductionsTotal", 23000}, {"EarningsBeforeRounding", 77000}}},
      // ((83 399 x 1) div 100 x 12) div 1000: one division at the end would give 10,
      // divisions toward minus infinity -11 for the negative unit value.
      {"real-estate reduction truncates at each division",
       [](Inputs& in) {
         in.earnings.SetReductions(1, 83399);
         in.earnings.SetReductions(2, 1);
       },
       {{"RealEstateReduction", 9}, {"ReductionsTotal", 9}, {"EarningsBeforeRounding", -9}}},
      {"real-estate reduction of a negative unit value goes toward zero",
       [](Inputs& in) {
         in.earnings.SetReductions(1, -83399);
         in.earnings.SetReductions(2, 1);
       },
       {{"RealEstateReduction", -9}, {"EarningsBeforeRounding", 9}, {"EarningsRounded", 0}}},
      {"real-estate unit value times percentage before the first division",
       [](Inputs& in) {
         // 199 x 50 / 100 is 99, and 99 x 12 / 1000 is 1. Dividing 199 by 100 first would leave 1
         // x 50 and end at 0.
         in.earnings.SetReductions(1, 199);
         in.earnings.SetReductions(2, 50);
       },
       {{"RealEstateReduction", 1}}},
      {"second-kind donations are capped by the same limit, not by what is left of it",
       [](Inputs& in) {
         // The first kind takes 10 000 and passes 5 000 on, which makes 13 000 for the second.
         // That kind may take 10 000 again, and the last 3 000 goes uncounted.
         in.earnings.SetProfit(100000);
         in.earnings.SetReductions(9, 15000);
         in.earnings.SetReductions(12, 8000);
       },
       {{"DonationLimit", 10000}, {"DonationsFirstAllowed", 10000},
        {"DonationsFirstExcess", 5000}, {"DonationsSecondClaimed", 13000},
        {"DonationsSecondAllowed", 10000}, {"DonationsPerMilleAllowed", -1},
        {"ReductionsTotal", 20000}, {"EarningsBeforeRounding", 80000}}},
      {"per-mille variant capped by its limit",
       [](Inputs& in) {
         // A tenth of the profit allows 1 000 for each kind, 2 000 together. The per-mille limit
         // of 5 000 000 x 2 / 1000 = 10 000 allows more, and DonationLimit then shows that limit.
         in.earnings.SetProfit(10000);
         in.earnings.SetReductions(9, 15000);
         in.earnings.SetReductions(12, 8000);
         in.earnings.SetReductions(13, 5000000);
       },
       {{"DonationsAll", 23000}, {"DonationLimit", 10000}, {"DonationsPerMilleAllowed", 10000},
        {"DonationsFirstAllowed", -1}, {"DonationsSecondAllowed", -1},
        {"DonationsFirstExcess", 14000}, {"DonationsSecondClaimed", 22000},
        {"ReductionsTotal", 10000}, {"EarningsBeforeRounding", 0}}},
      {"a half-rate word other than 1 does not halve",
       [](Inputs& in) {
         in.methodWord = 3;
         // 3 is nonzero and has its lowest bit set, so the case tells a comparison with 1 from a
         // test for nonzero or for the bit.
         in.master.SetHalfRatesWord(3);
         in.earnings.SetProfit(198000);
       },
       {{"Rates1", 10}, {"Rates5", 50}, {"Bands5", 2700}, {"EarningsTax", 20400}}},
      {"an unknown category: no allowance, one band at 5 %",
       [](Inputs& in) {
         in.methodWord = 3;
         in.master.SetAllowanceClass(3);
         in.earnings.SetProfit(100000);
       },
       {{"EarningsAllowance", 0}, {"TaxableEarnings", 100000}, {"Rates1", 50}, {"Rates2", 0},
        {"Bands1", 5000}, {"Bands2", 0}, {"EarningsBaseAmount", 5000}, {"EarningsTax", 20000}}},
      {"real-estate reduction beyond 32 bits",
       [](Inputs& in) { in.earnings.SetReductions(1, 2000000000); },
       {{"RealEstateReduction", 33600000}, {"EarningsBeforeRounding", -33600000},
        {"TaxableEarnings", 0}}},
      {"base amount times multiplier beyond 32 bits",
       [](Inputs& in) {
         // 5 per cent of 2 000 000 000 is 100 000 000. Times 9 999 that is 999 900 000 000 before
         // the division by 100, and even the tax after it does not fit into 32 bits.
         in.methodWord = 3;
         in.multiplierText = "9999";
         in.master.SetAllowanceClass(TCompanyMasterRec::kAllowanceCorporation);
         in.earnings.SetProfit(2000000000);
       },
       {{"Bands1", 100000000}, {"EarningsBaseAmount", 100000000}, {"EarningsTax", 9999000000}}},
  });
}

// The figure beside the reductions button of the earnings dialog is the
// report's "Summe der Kürzungen": the real-estate unit value only through
// its 1.2 per cent, the donations up to their limit, the turnover base not
// at all. The sample company's reductions add up to 7.293.500 as plain
// items, of which the computation takes 30.556.
TEST(TaxComputationTest, TheEarningsDialogShowsTheReductionsTheComputationTakes) {
  const auto sample = [] {
    Inputs in;
    in.earnings.SetProfit(285400);
    in.earnings.SetProfitAdjustments(5, 36000);
    in.earnings.SetProfitAdjustments(6, 9500);
    in.earnings.SetAdditions(1, 64000);
    // The unit value gives 420 000 x 140 / 100 x 12 / 1000 = 7 056; with 18 000 and the donations
    // of 3 000 and 2 500 the total is 30 556. Items 14 and 15 are not listed and start as 0.
    const std::int32_t reductions[15] = {420000, 140, 18000, 0,    0, 0,   0,
                                         0,      0,   3000,  0, 2500, 6850000};
    for (int n = 1; n <= 15; ++n) in.earnings.SetReductions(n, reductions[n - 1]);
    return in;
  };
  const auto dialogSum = [](TEarningsRecord rec) {
    TEarningsDialog dialog;
    dialog.SetData(rec.Bytes().data());
    // -1 remains when the dialog has no reductions button, so a missing button cannot pass for a
    // sum of 0.
    std::int64_t sum = -1;
    dialog.ForEach([&](TView* v) {
      if (auto* b = dynamic_cast<TReductionsButton*>(v)) sum = b->Sum();
    });
    return sum;
  };
  struct Case {
    const char* what;
    std::function<void(Inputs&)> change;
    std::int64_t total;
    bool limitFromProfit = false;  // the tax as an expense lowers it
  };
  const Case cases[] = {
      {"the sample", [](Inputs&) {}, 30556},
      // Each of the two groups up to a tenth of the profit, 33.090.
      {"donations above a tenth of the profit",
       [](Inputs& in) { in.earnings.SetReductions(10, 90000); }, 7056 + 18000 + 2 * 33090, true},
      {"the per-mille limit is the larger",
       [](Inputs& in) {
         // The profit figure falls to 1 000 + 36 000 + 9 500 = 46 500 and a tenth of it to 4 650,
         // while item 13 gives a limit of 50 000 000 x 2 / 1000 = 100 000. The donations of 5 500
         // count in full.
         in.earnings.SetProfit(1000);
         in.earnings.SetReductions(13, 50000000);
       },
       7056 + 18000 + 5500},
      {"items 14 and 15 in full", [](Inputs& in) { in.earnings.SetReductions(15, 1234); },
       30556 + 1234},
  };
  for (const Case& c : cases) {
    for (std::uint16_t method : {0, 1, 2, 3}) {
      Inputs in = sample();
      c.change(in);
      in.methodWord = method;
      const auto f = Compute(in);
      // The exact method takes the tax off the profit the limit starts from;
      // the dialog knows no method and shows the figure before it.
      if (method == TTaxComputation::kMethodExact && c.limitFromProfit) {
        // Only the direction is checked, since the amount depends on where the iteration settles.
        // Method 2 ends with the nine-tenths result for this case, whose profit is not lowered, so
        // it belongs to the other branch.
        EXPECT_LT(f.at("ReductionsTotal"), c.total) << c.what;
      } else {
        EXPECT_EQ(f.at("ReductionsTotal"), c.total) << c.what << " method " << method;
      }
    }
    Inputs in = sample();
    c.change(in);
    // Holds the button's sum and the separately built text to the same total, so neither can drift
    // from the computation unnoticed.
    EXPECT_EQ(dialogSum(in.earnings), c.total) << c.what;
    EXPECT_EQ(ReductionsSumText(in.earnings), GroupSumText(c.total)) << c.what;
  }
}

// The adjusted capital is cut to full thousands toward zero, reduced by an allowance of at most
// 120 000 and taxed at 2 per mille.
TEST(TaxComputationTest, CapitalSide) {
  RunCases({
      {"debts of 30 000 stay within the allowance",
       [](Inputs& in) { in.capital.SetCapitalAdditions(1, 30000); },
       {{"DebtAllowance", 30000}, {"DebtExcessHalf", 0}, {"CapitalAdditionsTotal", 0},
        {"CapitalAdjusted", 0}}},
      {"debts of 80 000 add half of the excess",
       [](Inputs& in) {
         // (80 000 - 50 000) / 2 = 15 000 joins the 200 000. After the allowance 95 000 remains, 2
         // per mille of it is 190, and four times that is 760.
         in.methodWord = 3;
         in.capital.SetCapitalValue(200000);
         in.capital.SetCapitalAdditions(1, 80000);
       },
       {{"DebtAllowance", 50000}, {"DebtExcessHalf", 15000}, {"CapitalAdditionsTotal", 15000},
        {"CapitalAdjusted", 215000}, {"CapitalRounded", 215000}, {"CapitalAllowance", 120000},
        {"TaxableCapital", 95000}, {"CapitalBaseAmount", 190}, {"CapitalTax", 760},
        {"TotalTax", 760}}},
      {"negative debts: the half is cut toward zero",
       [](Inputs& in) {
         // (-1 - 50 000) / 2 is -25 000.5 and becomes -25 000; division toward minus infinity
         // would give -25 001. Item 2 raises it to -24 000, the reductions lower it to -24 750,
         // and the cut to thousands gives -24 000. Negative capital is thus rounded, unlike
         // negative earnings.
         in.capital.SetCapitalAdditions(1, -1);
         in.capital.SetCapitalAdditions(2, 1000);
         in.capital.SetCapitalReductions(1, 500);
         in.capital.SetCapitalReductions(7, 250);
       },
       {{"DebtAllowance", 50000}, {"DebtExcessHalf", -25000}, {"CapitalAdditionsTotal", -24000},
        {"CapitalReductionsTotal", 750}, {"CapitalAdjusted", -24750}, {"CapitalRounded", -24000},
        {"CapitalAllowance", 120000}, {"TaxableCapital", 0}}},
      {"capital of 119 999",
       [](Inputs& in) { in.capital.SetCapitalValue(119999); },
       {{"CapitalRounded", 119000}, {"CapitalAllowance", 119000}, {"TaxableCapital", 0},
        {"CapitalBaseAmount", 0}}},
      {"negative capital",
       [](Inputs& in) { in.capital.SetCapitalValue(-5500); },
       {{"CapitalRounded", -5000}, {"CapitalAllowance", 120000}, {"TaxableCapital", 0}}},
      {"multiplier 345: capital tax 10 x 3.45 below a half, earnings tax 3450 / 100 exact",
       [](Inputs& in) {
         // Both taxes are 34.5 on paper but get there by different arithmetic. The capital tax
         // multiplies 10 by 3.45, which has no exact binary form, and ends at 34; the earnings tax
         // divides 3 450 by 100, meets the half exactly and rounds up to 35. Sharing one formula
         // would shift one of them.
         in.methodWord = 3;
         in.multiplierText = "345";
         in.master.SetAllowanceClass(TCompanyMasterRec::kAllowanceCorporation);
         in.capital.SetCapitalValue(125000);
         in.earnings.SetProfit(200);
       },
       {{"CapitalBaseAmount", 10}, {"CapitalTax", 34}, {"EarningsBaseAmount", 10},
        {"EarningsTax", 35}, {"TotalTax", 69}}},
  });
}

TEST(TaxComputationTest, MultiplierLookup) {
  RunCases({
      {"no entry for the municipality",
       [](Inputs& in) {
         // With a multiplier of 400 these amounts would be taxed, on base amounts of 840 and 760,
         // so the zeros can only come from the multiplier.
         in.multiplierText.reset();
         in.earnings.SetProfit(100000);
         in.capital.SetCapitalValue(500000);
       },
       {{"Multiplier", 0}, {"CapitalTax", 0}, {"EarningsTax", 0}, {"TotalTax", 0}}},
      {"an empty multiplier counts as none",
       [](Inputs& in) {
         in.multiplierText = "";
         in.earnings.SetProfit(100000);
         in.capital.SetCapitalValue(500000);
       },
       {{"Multiplier", 0}, {"CapitalTax", 0}, {"EarningsTax", 0}, {"TotalTax", 0},
        {"RemainingPayment", 0}}},
  });
}

TEST(TaxComputationTest, Methods) {
  RunCases({
      {"nine tenths of a total ending in 5 rounds down",
       [](Inputs& in) {
         // 20 104 is cut to 20 100, and 5 per cent of it is 1 005. Nine tenths of that is 904.5 on
         // paper and has to come out as 904; item 5 then takes off its 4 and leaves 900.
         in.multiplierText = "100";
         in.master.SetAllowanceClass(TCompanyMasterRec::kAllowanceCorporation);
         in.earnings.SetProfit(20100);
         in.earnings.SetProfitAdjustments(5, 4);
       },
       {{"TotalTax", 1005}, {"NineTenthsTax", 904}, {"RemainingPayment", 900}}},
      {"an unknown method byte leaves the earnings tax at 0",
       [](Inputs& in) {
         // The capital tax does not depend on the method: (200 000 - 120 000) x 2 / 1000 x 4 =
         // 640. The earnings are carried as far as the taxable amount, but the bands stay empty.
         in.methodWord = 4;
         in.earnings.SetProfit(100000);
         in.capital.SetCapitalValue(200000);
       },
       {{"Method", 4}, {"TaxableEarnings", 52000}, {"Bands1", 0}, {"EarningsTax", 0},
        {"CapitalTax", 640}, {"TotalTax", 640}, {"NineTenthsTax", 0}, {"RemainingPayment", 640}}},
      {"without deduction",
       [](Inputs& in) {
         in.methodWord = 3;
         in.earnings.SetProfit(100000);
       },
       {{"Method", 3}, {"TotalTax", 3360}, {"NineTenthsTax", 0}, {"RemainingPayment", 3360}}},
      {"exact method with nothing ends at once",
       [](Inputs& in) { in.methodWord = 0; },
       {{"Method", 0}, {"TaxAsExpense", 0}, {"TotalTax", 0}, {"RemainingPayment", 0}}},
      {"exact method settles",
       [](Inputs& in) {
         // A settled result reproduces itself: 100 000 - 3 568 = 96 432 is cut to 96 400 and
         // leaves 48 400 taxable. 240 + 480 + 12 = 732 times 4 is 2 928, and with 640 of capital
         // tax the total is 3 568 again.
         in.methodWord = 0;
         in.earnings.SetProfit(100000);
         in.capital.SetCapitalValue(200000);
       },
       {{"CapitalTax", 640}, {"TaxAsExpense", 3568}, {"AdjustedProfit", 96432},
        {"DonationLimit", 9643}, {"EarningsRounded", 96400}, {"EarningsTax", 2928}, {"TotalTax", 3568},
        {"NineTenthsTax", 0}, {"RemainingPayment", 3568}}},
      // 58 500 of profit: the tax alternates 420, 400, 404, 400, 404 ...
      {"alternating figures, 20 passes",
       [](Inputs& in) {
         // An expense of 400 leaves 58 100 and a tax of 404; an expense of 404 leaves 58 096, cut
         // to 58 000, and a tax of 400. The two never meet, so the pass count decides: even passes
         // give 400, odd ones after the first give 404.
         in.methodWord = 0;
         in.earnings.SetProfit(58500);
       },
       {{"TotalTax", 400}, {"TaxAsExpense", 404}}},
      {"alternating figures, 19 passes with the iteration option",
       [](Inputs& in) {
         in.methodWord = 0;
         in.iterationWord = 1;
         in.earnings.SetProfit(58500);
       },
       {{"TotalTax", 404}, {"TaxAsExpense", 400}}},
      {"the option counts only with the method word 0",
       [](Inputs& in) {
         // The low byte of 0x100 selects the exact method, but the whole word is not 0, so the
         // iteration word is passed over and all 20 passes run.
         in.methodWord = 0x100;
         in.iterationWord = 1;
         in.earnings.SetProfit(58500);
       },
       {{"Method", 0}, {"TotalTax", 400}}},
      {"larger of both: nine tenths strictly larger",
       [](Inputs& in) {
         // Nine tenths of 3 360 beats the iterated 3 000, which is 49 000 taxable with 750 x 4.
         // TaxAsExpense keeps the 3 000 of the iteration, while the other figures are those of the
         // profit without deduction.
         in.methodWord = 2;
         in.earnings.SetProfit(100000);
       },
       {{"Method", 1}, {"TotalTax", 3360}, {"NineTenthsTax", 3024}, {"RemainingPayment", 3024},
        {"TaxAsExpense", 3000}, {"AdjustedProfit", 100000}}},
      {"larger of both: the iterated result is larger",
       [](Inputs& in) {
         // 60 000 - 460 = 59 540 leaves 11 500 taxable and again 115 x 4 = 460. Nine tenths of the
         // undiminished tax of 480 is only 432.
         in.methodWord = 2;
         in.earnings.SetProfit(60000);
       },
       {{"Method", 0}, {"TotalTax", 460}, {"TaxAsExpense", 460}, {"NineTenthsTax", 0},
        {"RemainingPayment", 460}}},
      {"larger of both: a tie keeps the iterated result",
       [](Inputs& in) {
         // Without deduction the tax is 8 x 2 = 16, and nine tenths of it rounds to 14. The
         // iteration settles at 48 786, cut to 48 700, with 7 x 2 = 14 as well.
         in.methodWord = 2;
         in.multiplierText = "200";
         in.earnings.SetProfit(48800);
       },
       {{"Method", 0}, {"TotalTax", 14}, {"NineTenthsTax", 0}, {"RemainingPayment", 14}}},
      {"larger of both: always 20 passes, from the single pass's total",
       [](Inputs& in) {
         // The first pass deducts the 420 of the single pass instead of 0, which shifts the
         // alternation by one: pass 1 gives 400, pass 2 gives 404 and pass 20 gives 404. Stopping
         // after 19 passes would give 400.
         in.methodWord = 2;
         in.iterationWord = 1;
         in.earnings.SetProfit(58500);
       },
       {{"Method", 0}, {"TotalTax", 404}}},
  });
}

// Every item at the ends of its range, under every method and rate: the
// 64-bit figures never overflow (the sanitizer build ends the test at the
// first signed overflow) and the taxes stay consistent.
TEST(TaxComputationTest, ExtremeInputsStayDefined) {
  constexpr std::int32_t kMin = INT32_MIN;
  constexpr std::int32_t kMax = INT32_MAX;
  const struct {
    const char* name;
    std::int32_t earnings, reductions, capital, capitalReductions;
  } patterns[] = {
      {"all lowest", kMin, kMin, kMin, kMin},
      {"all highest", kMax, kMax, kMax, kMax},
      {"largest tax", kMax, kMin, kMax, kMin},
      {"smallest tax", kMin, kMax, kMin, kMax},
  };
  // Four patterns, four methods, two rate words and three categories make 96 computations.
  for (const auto& p : patterns) {
    for (std::uint16_t method = 0; method <= 3; ++method) {
      for (std::uint16_t halfRates = 0; halfRates <= 1; ++halfRates) {
        for (std::uint16_t allowance = 0; allowance <= 2; ++allowance) {
          Inputs in;
          in.multiplierText = "9999";
          in.methodWord = method;
          in.iterationWord = halfRates;  // both pass limits of the exact method
          in.master.SetHalfRatesWord(halfRates);
          in.master.SetAllowanceClass(allowance);
          TEarningsRecord& e = in.earnings;
          e.SetProfit(p.earnings);
          e.SetLossCarryForward(p.reductions);
          for (int n = 1; n <= TEarningsRecord::kProfitAdjustmentCount; ++n)
            e.SetProfitAdjustments(n, p.earnings);
          for (int n = 1; n <= TEarningsRecord::kAdditionCount; ++n) e.SetAdditions(n, p.earnings);
          // Items 1 and 2 are multiplied with each other, at most 2^31 x 2^31 = 2^62, which still
          // fits into 64 bits. Multiplying by 12 before the division by 100 would not.
          for (int n = 1; n <= TEarningsRecord::kReductionCount; ++n)
            e.SetReductions(n, p.reductions);
          TCapitalRecord& c = in.capital;
          c.SetCapitalValue(p.capital);
          for (int n = 1; n <= TCapitalRecord::kCapitalAdditionCount; ++n)
            c.SetCapitalAdditions(n, p.capital);
          for (int n = 1; n <= TCapitalRecord::kCapitalReductionCount; ++n)
            c.SetCapitalReductions(n, p.capitalReductions);
          const auto f = Compute(in);
          SCOPED_TRACE(std::string(p.name) + ", method " + std::to_string(method) +
                       ", half rates " + std::to_string(halfRates) + ", allowance " +
                       std::to_string(allowance));
          EXPECT_GE(f.at("TaxableEarnings"), 0);
          EXPECT_GE(f.at("TaxableCapital"), 0);
          EXPECT_GE(f.at("EarningsTax"), 0);
          EXPECT_GE(f.at("CapitalTax"), 0);
          // Holds for the nine-tenths method too, because the reduced amount has its own figure
          // and does not replace the total.
          EXPECT_EQ(f.at("TotalTax"), f.at("CapitalTax") + f.at("EarningsTax"));
        }
      }
    }
  }
}

}  // namespace
