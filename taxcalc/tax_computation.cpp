/*
 * Computes a company's tax on capital and on earnings from its entered records, its municipality's
 * multiplier and the chosen method. The constructor sets allowances, rates and multiplier; Compute
 * then runs steps that hand results on through member fields, so their order matters. Capital
 * comes first because its tax is part of the total that the exact method deducts from profit. That
 * deduction changes the tax it came from, so Iterate repeats the earnings steps until the total
 * settles or the pass limit is reached.
 */
#include "taxcalc/tax_computation.h"

#include <algorithm>

#include "common/number_helpers.h"
#include "common/real.h"
#include "taxinput/reductions_taken.h"

namespace {

constexpr std::int64_t kEarningsAllowancePartnership = 48000;
constexpr std::int64_t kEarningsAllowanceCompany = 7500;
constexpr std::int64_t kSingleRate = 50;
constexpr std::int64_t kBandWidth = 24000;
constexpr std::int64_t kDebtAllowance = 50000;
constexpr std::int64_t kCapitalAllowance = 120000;
constexpr int kPassLimit = 20;

constexpr Real kCapitalBaseRate = Real::FromRatio(2, 1000);
constexpr Real kNineTenths = Real::FromRatio(9, 10);

// The multiplier in whole percent as typed in the entry dialog. An empty
// text stands for "no multiplier given" and counts as 0: its -1 from
// StrToLongOrNone, taken as it is, would turn every tax negative.
std::int64_t MultiplierFromText(const std::string& text) {
  return text.empty() ? 0 : StrToLongOrNone(text);
}

std::int64_t Half(std::int64_t v) { return v / 2; }  // toward zero, also for a negative v

}  // namespace

// Only the low byte of the method word becomes Method, which StepMethod may change; the stored
// words stay as given for the pass limit in Iterate.
TTaxComputation::TTaxComputation(const TCompanyMasterRec& master, const TEarningsRecord& earnings,
                                 const TCapitalRecord& capital, std::uint16_t methodWord,
                                 std::uint16_t iterationWord, const TMultiplierLookup& lookup)
    : Method(static_cast<std::uint8_t>(methodWord & 0xFF)),
      Master(master),
      Earnings(earnings),
      Capital(capital),
      MethodWord(methodWord),
      IterationWord(iterationWord) {
  switch (Master.AllowanceClass()) {
    case TCompanyMasterRec::kAllowancePartnership:
      EarningsAllowance = kEarningsAllowancePartnership;
      // Per-mille rates, one for each band; the other classes have a single rate and set only the
      // first entry.
      Rates = {10, 20, 30, 40, 50};
      break;
    case TCompanyMasterRec::kAllowanceCompany:
      EarningsAllowance = kEarningsAllowanceCompany;
      Rates[0] = kSingleRate;
      break;
    default:
      EarningsAllowance = 0;
      Rates[0] = kSingleRate;
      break;
  }
  // The whole word must be 1, not only its tick bit, as in the DOS version.
  if (Master.HalfRatesWord() == 1) {
    for (auto& rate : Rates) rate /= 2;
  }
  if (lookup) {
    if (const std::unique_ptr<TMultiplierEntry> entry = lookup(Master.Municipality())) {
      Multiplier = MultiplierFromText(entry->MultiplierText());
    }
  }
  CapitalAllowance = kCapitalAllowance;
  DebtAllowance = kDebtAllowance;
}

void TTaxComputation::Compute() {
  StepCapital();
  StepCapitalBaseAndTax();
  EarningsPass();
  StepMethod();
  StepRemainingPayment();
}

void TTaxComputation::StepCapital() {
  CapitalAdjusted = Capital.CapitalValue();
  const std::int64_t debts = Capital.CapitalAdditions(1);
  // Lowers the allowance to the debts themselves, so small debts add nothing. Debts of 200,000
  // keep the full 50,000 and add half of the remaining 150,000, that is 75,000.
  if (debts >= 0 && debts < DebtAllowance) DebtAllowance = debts;
  DebtExcessHalf = Half(debts - DebtAllowance);
  CapitalAdditionsTotal = DebtExcessHalf;
  for (int item = 2; item <= TCapitalRecord::kCapitalAdditionCount; ++item) {
    CapitalAdditionsTotal += Capital.CapitalAdditions(item);
  }
  CapitalAdjusted += CapitalAdditionsTotal;
  CapitalReductionsTotal = 0;
  for (int item = 1; item <= TCapitalRecord::kCapitalReductionCount; ++item) {
    CapitalReductionsTotal += Capital.CapitalReductions(item);
  }
  CapitalAdjusted -= CapitalReductionsTotal;
  CapitalRounded = CapitalAdjusted / 1000 * 1000;
  if (CapitalRounded >= 0 && CapitalRounded < CapitalAllowance) CapitalAllowance = CapitalRounded;
  TaxableCapital = std::max<std::int64_t>(CapitalRounded - CapitalAllowance, 0);
}

void TTaxComputation::StepCapitalBaseAndTax() {
  // Rounded to a whole amount before the multiplier applies: 1,319,000 gives 2,638, and at 490
  // percent a tax of 12,926.
  CapitalBaseAmount = Round(Real(TaxableCapital) * kCapitalBaseRate);
  CapitalTax = Round(Real(CapitalBaseAmount) * (Real(Multiplier) / Real(100)));
  TotalTax = CapitalTax;
}

void TTaxComputation::EarningsPass() {
  ProfitAdjustmentsTotal = 0;
  for (int item = 1; item <= TEarningsRecord::kProfitAdjustmentCount; ++item) {
    // Items 5 and 6 stay out of this sum; item 5 comes off the tax at the end, in
    // StepRemainingPayment.
    if (item != 5 && item != 6) ProfitAdjustmentsTotal += Earnings.ProfitAdjustments(item);
  }
  InterestHalf = Half(Earnings.Additions(1));
  AdditionsTotal = InterestHalf;
  for (int item = 2; item <= TEarningsRecord::kAdditionCount; ++item) {
    AdditionsTotal += Earnings.Additions(item);
  }
  AdjustedProfit = ProfitForDonationLimit(Earnings);
  // Must come before ReductionsTaken, which gets the profit after this deduction, so each exact
  // pass works out the reductions afresh.
  if (Method == kMethodExact) AdjustedProfit -= TaxAsExpense;
  EarningsBeforeRounding = AdjustedProfit + ProfitAdjustmentsTotal + AdditionsTotal;

  const TReductionsTaken taken = ReductionsTaken(Earnings, AdjustedProfit);
  RealEstateReduction = taken.RealEstateReduction;
  DonationsFirst = taken.DonationsFirst;
  DonationsAll = taken.DonationsAll;
  DonationLimit = taken.DonationLimit;
  DonationsFirstAllowed = taken.DonationsFirstAllowed;
  DonationsFirstExcess = taken.DonationsFirstExcess;
  DonationsSecondClaimed = taken.DonationsSecondClaimed;
  DonationsSecondAllowed = taken.DonationsSecondAllowed;
  DonationsPerMilleAllowed = taken.DonationsPerMilleAllowed;
  ReductionsTotal = taken.Total;

  EarningsBeforeRounding -= ReductionsTotal;
  EarningsBeforeRounding -= Earnings.LossCarryForward();
  // Only non-negative earnings are cut to hundreds; a loss keeps its exact figure and ends with 0
  // taxable.
  EarningsRounded =
      EarningsBeforeRounding >= 0 ? EarningsBeforeRounding / 100 * 100 : EarningsBeforeRounding;
  if (EarningsRounded > EarningsAllowance) {
    EarningsAllowanceUsed = EarningsAllowance;
  } else {
    EarningsAllowanceUsed = EarningsRounded > 0 ? EarningsRounded : 0;
  }
  TaxableEarnings = EarningsRounded >= 0 ? EarningsRounded - EarningsAllowanceUsed : 0;
}

void TTaxComputation::EarningsBaseAndTax() {
  std::array<Real, 5> rate;
  for (std::size_t k = 0; k < rate.size(); ++k) rate[k] = Real(Rates[k]) / Real(1000);
  if (Master.AllowanceClass() != TCompanyMasterRec::kAllowancePartnership) {
    Bands[0] = Round(Real(TaxableEarnings) * rate[0]);
  } else {
    std::int64_t remainder = TaxableEarnings;
    // The first four bands take up to 24,000 each, the fifth whatever is left. Taxable earnings of
    // 52,000 give 240 + 480 + 120 = 840 at the full rates.
    for (std::size_t k = 0; k < 4; ++k) {
      if (remainder >= kBandWidth) {
        Bands[k] = Round(Real(kBandWidth) * rate[k]);
        remainder -= kBandWidth;
      } else {
        Bands[k] = Round(Real(remainder) * rate[k]);
        remainder = 0;
      }
    }
    Bands[4] = Round(Real(remainder) * rate[4]);
  }
  EarningsBaseAmount = 0;
  for (const std::int64_t band : Bands) EarningsBaseAmount += band;
  // The product is an integer first and only then divided as a Real.
  EarningsTax = Round(Real(EarningsBaseAmount * Multiplier) / Real(100));
}

// Uses the TaxableEarnings left by the last EarningsPass. TotalTax keeps the full sum; the nine
// tenths are only returned, for the comparison in StepMethod.
std::int64_t TTaxComputation::SinglePass() {
  EarningsBaseAndTax();
  TotalTax = CapitalTax + EarningsTax;
  return Round(Real(TotalTax) * kNineTenths);
}

std::int64_t TTaxComputation::Iterate() {
  EarningsTax = 0;
  // The limit follows the stored option words, not Method: with the larger
  // of both methods (word 2) it is always 20.
  int passesLeft = (MethodWord == 0 && IterationWord == 1) ? kPassLimit - 1 : kPassLimit;
  // For a partnership with a profit of 100,000, multiplier 400 and no capital tax, the total runs
  // 0, 3,360, 2,952, 3,000, 3,000 and stops because two passes agree.
  do {
    --passesLeft;
    TaxAsExpense = TotalTax;
    EarningsPass();
    EarningsBaseAndTax();
    TotalTax = CapitalTax + EarningsTax;
  } while (passesLeft != 0 && TaxAsExpense != TotalTax);
  return TotalTax;
}

void TTaxComputation::StepMethod() {
  switch (Method) {
    case kMethodExact:
      Iterate();
      break;
    case kMethodLarger: {
      Method = kMethodExact;
      const std::int64_t iterated = Iterate();
      Method = kMethodNineTenths;
      // Method must change first, or this pass would still deduct the last iterated tax.
      EarningsPass();
      const std::int64_t nineTenths = SinglePass();
      // A tie goes to the exact method. Its fields were overwritten by the nine-tenths run, so
      // they are iterated again, now starting from the undeducted tax.
      if (nineTenths <= iterated) {
        Method = kMethodExact;
        Iterate();
      }
      break;
    }
    case kMethodNineTenths:
    case kMethodNone:
      // The base amount and tax once from the earnings without deduction.
      SinglePass();
      break;
    default:
      // The options dialog offers no other method; a stray byte from a
      // damaged settings file leaves the earnings tax at 0, as it always did.
      break;
  }
}

void TTaxComputation::StepRemainingPayment() {
  // Follows the method StepMethod settled on, not the stored word. The payment turns negative when
  // item 5 exceeds the tax.
  if (Method == kMethodNineTenths) {
    NineTenthsTax = Round(Real(TotalTax) * kNineTenths);
    RemainingPayment = NineTenthsTax - Earnings.ProfitAdjustments(5);
  } else {
    RemainingPayment = TotalTax - Earnings.ProfitAdjustments(5);
  }
}
