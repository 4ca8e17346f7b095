/*
 * Prints the computed trade tax as a paged report. Body computes the open company once into c_,
 * and the section methods then only read c_, so they must run after that step. Column 2 carries
 * the running sums of a section and column 1 the details behind them. Sections write through
 * ValueLine, ShareLines and the rule methods, which leave the layout to the cents column
 * functions, while BeginPage and EndPage frame each page.
 */
#include "taxlaw/report/law2008_report.h"

#include "common/number_helpers.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_store.h"
#include "taxcalc/report/address_lines.h"
#include "taxlaw/report/cents_columns.h"
#include "taxlaw/report/law2008_report_options.h"

namespace {

constexpr std::uint8_t kReportWidth = 72;
constexpr char kRuleChar = '\xC4';
constexpr int kShareIndent = 2;

using R = TGewSt08Record;

std::string T(int key) { return store_hooks::TextOf(key); }

std::string Share(std::int64_t num, std::int64_t den) {
  return std::to_string(num) + "/" + std::to_string(den);
}

std::string Trim(std::string s) {
  // A string of blanks only is handled too: the first erase empties it, and in the second npos + 1
  // wraps to 0.
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A fraction as a percentage with two decimals: 168/10000 -> "1,68".
std::string Percent(std::int64_t num, std::int64_t den) {
  // Scales to hundredths of a percent before dividing, so 11/10000 becomes 11 and prints as 0,11.
  // A rate with more than two decimals would be cut off.
  return Trim(FormatAmount(std::to_string(num * 10000 / den), 2, 3));
}

// Tenths with one decimal: 38 -> "3,8".
std::string Tenths(std::int64_t tenths) { return Trim(FormatAmount(std::to_string(tenths), 1, 2)); }

}  // namespace

std::string LawStateText(const TLaw2008Result& r) {
  // Names the last known year and not the row's: for 2027 that is 2026, while LawYear would say
  // 2025.
  if (r.BeyondTable) return T(2104) + std::to_string(kLawKnownUntil) + T(2105);
  return T(2103) + std::to_string(r.LawYear);
}

std::unique_ptr<TLaw2008Report> TLaw2008Report::Init(std::uint8_t destination) {
  auto report = std::make_unique<TLaw2008Report>(destination);
  // When Build fails the report is destroyed here and the caller gets nullptr, so the result has
  // to be tested before use.
  if (!report->Build(T(2100) + CurrentMaster.ShortName(), kReportWidth)) return nullptr;
  return report;
}

void TLaw2008Report::Body() {
  c_ = ComputeCompanyLaw2008(CurrentCompany, CurrentMaster);
  // No company open (a window restored without one): no lines, so no
  // window either, rather than a file said to be damaged.
  if (c_.Input.Path.empty()) return;
  if (c_.Input.Status == TGewSt08Status::Damaged) {
    AddLine(T(2106), 0);
    return;
  }
  EarningsSection();
  LossSection();
  BaseAmountSection();
  TaxSection();
  // Other classes have a credit of 0, so they get no section at all instead of a line of zero.
  if (c_.Result.AllowanceClass == TCompanyMasterRec::kAllowancePartnership) CreditSection();
  CarryForwardSection();
}

void TLaw2008Report::BeginPage() {
  TReport::BeginPage();
  PutAddressHeader(*this, Law2008ReportOptions().AddressPosition);
  // Before the first page the computation has not run yet; the heading of
  // a damaged file names no year.
  const std::string heading =
      T(2101) + (c_.Result.Year ? std::to_string(c_.Result.Year) : std::string());
  const std::string page = T(2102) + std::to_string(PageNumber);
  // The blanks between heading and page number fill the line to Width, which puts the page number
  // at the right edge.
  const int gap = Width - static_cast<int>(heading.size() + page.size());
  PutLine(heading + Spaces(static_cast<std::int16_t>(gap)) + page);
  // Without a year an empty line takes its place, so the heading is equally high on every page.
  PutLine(c_.Result.Year ? LawStateText(c_.Result) : std::string());
  PutLine("");
}

void TLaw2008Report::EndPage() {
  // Mirrors BeginPage: there the base class goes first, here the footer goes out before the base
  // class ends the page.
  PutAddressFooter(*this, Law2008ReportOptions().AddressPosition);
  TReport::EndPage();
}

// Column 2 adds up as printed: profit plus additions less reductions. For 150000, 5200 and 3360 it
// ends at 151840. The totals of additions and reductions are printed even when their detail blocks
// are left out.
void TLaw2008Report::EarningsSection() {
  const TLaw2008Result& r = c_.Result;
  SectionTitle(T(2110));
  ValueLine(T(2111), 2, In(R::kProfit));
  FinancingBlock();
  OtherAdditionsBlock();
  ValueLine(T(2131), 2, r.Additions);
  ReductionsBlock();
  ValueLine(T(2143), 2, -r.Reductions);
  Rule(2);
  ValueLine(T(2144), 2, r.Earnings);
  AddLine("", 0);
}

void TLaw2008Report::FinancingBlock() {
  const TLaw2008Result& r = c_.Result;
  if (r.FinancingSum == 0) return;
  AddLine("", 0);
  AddLine(T(2112), 4);
  static constexpr struct { int field, key; } kInFull[] = {
      {R::kDebtCharges, 2113}, {R::kAnnuities, 2114}, {R::kSilentPartners, 2115}};
  for (const auto& f : kInFull)
    if (In(f.field) != 0) ValueLine(T(f.key), 1, In(f.field));
  if (In(R::kRentMovable) != 0)
    ShareLines(T(2116), In(R::kRentMovable), T(2119) + Share(1, 5), r.RentMovablePart);
  // The share is read from the law row used, so the text agrees with the computed part: 13/20 for
  // 2009, 1/2 from 2010.
  if (In(R::kRentImmovable) != 0)
    ShareLines(T(2117), In(R::kRentImmovable), T(2119) + Share(r.Law.ImmovableShareNum, r.Law.ImmovableShareDen),
               r.RentImmovablePart);
  if (In(R::kLicences) != 0) ShareLines(T(2118), In(R::kLicences), T(2119) + Share(1, 4), r.LicencesPart);
  Rule(1);
  ValueLine(T(2120), 1, r.FinancingSum);
  ValueLine(T(2121), 1, -r.FinancingAllowance);
  Rule(1);
  // The excess is held at 0 when the allowance is not used up, so no negative amount appears. A
  // sum of 120800 less 100000 shows 20800, and the addition below it is a quarter, 5200.
  ValueLine(T(2122), 1, r.FinancingSum > r.FinancingAllowance ? r.FinancingSum - r.FinancingAllowance : 0);
  ValueLine(T(2123), 1, r.FinancingAddition);
}

void TLaw2008Report::OtherAdditionsBlock() {
  static constexpr struct { int field, key; } kOther[] = {
      {R::kKGaAShares, 2125},         {R::kDividends, 2126},       {R::kPartnershipLosses, 2127},
      {R::kCorporateDonations, 2128}, {R::kShareWriteDowns, 2129}, {R::kForeignTaxes, 2130}};
  bool any = false;
  // Looks through all fields first, because the heading must not appear without at least one line
  // under it.
  for (const auto& f : kOther) any |= In(f.field) != 0;
  if (!any) return;
  AddLine(T(2124), 1);
  for (const auto& f : kOther)
    if (In(f.field) != 0) ValueLine(T(f.key), 1, In(f.field));
}

void TLaw2008Report::ReductionsBlock() {
  const TLaw2008Result& r = c_.Result;
  static constexpr struct { int field, key; } kOther[] = {
      {R::kPartnershipProfits, 2137},   {R::kQualifyingDividends, 2138},
      {R::kForeignEstablishment, 2139}, {R::kDonations, 2140},
      {R::kForeignDividends, 2141},     {R::kTreatyDividends, 2142}};
  // The property fields are tested apart from the table since they share one line, chosen below.
  bool any = In(R::kPropertyValue) != 0 || In(R::kExtendedPropertyReduction) != 0;
  for (const auto& f : kOther) any |= In(f.field) != 0;
  if (!any) return;
  AddLine("", 0);
  AddLine(T(2132), 1);
  // The extended reduction replaces the one on the property value.
  if (In(R::kExtendedPropertyReduction) > 0) {
    ValueLine(T(2136), 1, r.PropertyReduction);
  } else if (In(R::kPropertyValue) != 0) {
    // Label and rate both follow the law row: 1,68 % of the older value up to 2024, 0,11 % of the
    // Grundsteuerwert from 2025.
    ShareLines(T(r.Law.PropertyOnGrundsteuerwert ? 2134 : 2133), In(R::kPropertyValue),
               T(2119) + Percent(r.Law.PropertyRateNum, r.Law.PropertyRateDen) + " %",
               r.PropertyReduction);
  }
  for (const auto& f : kOther)
    if (In(f.field) != 0) ValueLine(T(f.key), 1, In(f.field));
  Rule(1);
}

// The loss brought forward stands in column 1 because it is only the amount available; column 2
// deducts what was really used. With earnings of 1000001 and a loss of 2000000 that is 1000000.60,
// leaving 0.40.
void TLaw2008Report::LossSection() {
  const TLaw2008Result& r = c_.Result;
  SectionTitle(T(2150));
  ValueLine(T(2151), 1, In(R::kLossCarryForward));
  ValueLine(T(2152), 2, -r.LossUsed);
  Rule(2);
  ValueLine(T(2153), 2, r.EarningsAfterLoss);
  AddLine("", 0);
}

void TLaw2008Report::BaseAmountSection() {
  const TLaw2008Result& r = c_.Result;
  SectionTitle(T(2160));
  ValueLine(T(2161), 2, r.EarningsRounded);
  // Only the label depends on the class here; a class other than the two named gets the last text.
  const int allowanceKey = r.AllowanceClass == TCompanyMasterRec::kAllowancePartnership ? 2162
                           : r.AllowanceClass == TCompanyMasterRec::kAllowanceCompany   ? 2163
                                                                                        : 2164;
  // Takes Allowance and not ClassAllowance, which is the value before step 10 limits it; otherwise
  // the column would not add up to TaxableEarnings.
  ValueLine(T(allowanceKey), 2, -r.Allowance);
  Rule(2);
  ValueLine(T(2165), 2, r.TaxableEarnings);
  ValueLine(T(2166), 2, r.BaseAmount, 1);
  TotalRule();
  AddLine("", 0);
}

// The 8 given with the title matches the lines that can follow it: underline, blank, warning, tax,
// prepayments, rule, remainder and double rule. A line added here needs a higher number.
void TLaw2008Report::TaxSection() {
  const TLaw2008Result& r = c_.Result;
  // The tax, the prepayments and what remains stand on one page.
  SectionTitle(T(2170), 8);
  if (r.MissingMultiplier) AddLine(T(2173), 1);
  ValueLine(T(2171) + std::to_string(r.MultiplierUsed) + T(2172), 2, r.TradeTax);
  ValueLine(T(2174), 2, -In(R::kPrepayments));
  Rule(2);
  // A refund gets its own label and is printed without a minus: a settlement of -30.00 appears as
  // 30,00.
  if (r.Settlement >= 0)
    ValueLine(T(2175), 2, r.Settlement, 1);
  else
    ValueLine(T(2176), 2, -r.Settlement, 1);
  TotalRule();
  AddLine("", 0);
}

// The label names the factor, but the amount can be lower than factor times base amount, since the
// credit does not exceed the tax.
void TLaw2008Report::CreditSection() {
  const TLaw2008Result& r = c_.Result;
  SectionTitle(T(2180));
  ValueLine(T(2181) + Tenths(r.Law.Credit35FactorTenths) + T(2182), 2, r.Credit35);
  AddLine("", 0);
}

void TLaw2008Report::CarryForwardSection() {
  const TLaw2008Result& r = c_.Result;
  SectionTitle(T(2190));
  ValueLine(T(2191) + std::to_string(r.Year) + T(2192), 2, r.LossCarriedForward);
}

// The record holds whole euros and the results are cents; reading inputs through here keeps both
// in one unit.
std::int64_t TLaw2008Report::In(int field) const { return 100 * c_.Input.Record.Amount(field); }

void TLaw2008Report::SectionTitle(const std::string& title, std::uint8_t keep) {
  AddLine(title, keep);
  AddLine(std::string(title.size(), kRuleChar), 0);
  AddLine("", 0);
}

void TLaw2008Report::ValueLine(const std::string& label, int column, std::int64_t cents,
                               std::uint8_t keep) {
  AddLine(CentsLineText(label, column, cents, Width), keep);
}

// The full amount and the share become part of the label, so only the counted part stands in the
// column and enters its sum. Immovable rents of 132000 at 1/2 put 66000,00 there.
void TLaw2008Report::ShareLines(const std::string& label, std::int64_t fullCents,
                                const std::string& share, std::int64_t partCents) {
  AddLine(label, 1);
  ValueLine(Spaces(kShareIndent) + CentsFigure(fullCents) + share, 1, partCents);
}

void TLaw2008Report::Rule(int column) { AddLine(CentsRuleText(column, Width), 0); }

void TLaw2008Report::TotalRule() { AddLine(CentsTotalRuleText(Width), 0); }

void RegisterLaw2008Report() {
  // A local static is initialised on the first call only, so calling this again does not register
  // the type twice.
  static const bool done =
      RegisterType(MakeReportStreamRec<TLaw2008Report>(TLaw2008Report::kStreamType));
  (void)done;
}
