/*
 * Prints the tax report of the current company. Body computes once into Computation, then lets the
 * capital, earnings and totals sections print from it. E and C read items of the two input records
 * by byte offset, and the sections turn them into lines through ValueLine, CarryLine and the
 * rules; details of additions and reductions stand in columns 1 and 2, and their sub-totals are
 * carried right into column 3. Computation exists only while Body runs, so E, C and the sections
 * must not be called outside it.
 */
#include "taxcalc/report/tax_report.h"

#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/company_store.h"
#include "platform/tv/stream.h"
#include "settings/settings_file.h"
#include "taxcalc/current_tax_computation.h"
#include "taxcalc/report/address_lines.h"
#include "taxcalc/report/report_columns.h"
#include "taxcalc/report/tax_report_options.h"

namespace {

constexpr std::uint8_t kReportWidth = 72;
constexpr char kRuleChar = '\xC4';

std::string T(int key) { return store_hooks::TextOf(key); }

// The amount at a byte offset of a record, as the report names the items.
template <class Record>
std::int64_t At(const Record& record, std::size_t offset) {
  const auto& b = record.Bytes();
  // The four bytes are joined lowest first as unsigned values, then read as a signed 32-bit
  // number: FF FF FF FF gives -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[offset]) |
                                   static_cast<std::uint32_t>(b[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

bool IsNineTenths(const TTaxComputation& c) {
  return c.Method == TTaxComputation::kMethodNineTenths;
}

}  // namespace

std::unique_ptr<TTaxReport> TTaxReport::Init(std::uint8_t destination) {
  auto report = std::make_unique<TTaxReport>(destination);
  if (!report->Build(T(950) + CurrentMaster.ShortName(), kReportWidth)) return nullptr;
  return report;
}

void TTaxReport::Body() {
  Computation = NewCurrentTaxComputation();
  Computation->Compute();
  CapitalSection();
  EarningsSection();
  if (Computation->Method != TTaxComputation::kMethodNone) TotalsSection();
  Computation.reset();
}

void TTaxReport::BeginPage() {
  TReport::BeginPage();
  // The address goes above the heading, after the base class has begun the page; EndPage mirrors
  // this and writes it before the base class ends the page.
  PutAddressHeader(*this, TaxReportOptionsBlock.AddressPosition());
  const std::string heading = T(1300);
  // Fifteen characters at the right are set aside for the page label and number; a heading of 20
  // leaves 37 blanks on a line of 72.
  const int gap = Width - 15 - static_cast<int>(heading.size());
  PutLine(heading + Spaces(static_cast<std::int16_t>(gap)) + T(1301) + PlainDigits(PageNumber));
  PutLine("");
  PutLine("");
}

void TTaxReport::EndPage() {
  PutAddressFooter(*this, TaxReportOptionsBlock.AddressPosition());
  TReport::EndPage();
}

void TTaxReport::CapitalSection() {
  const TTaxComputation& c = *Computation;
  SectionTitle(T(1150));
  ValueLine(T(1151), 3, C(0));

  if (C(18) > 0 || C(22) > 0 || C(26) > 0 || C(30) > 0) {
    AddLine(T(1152), 0);
    if (C(18) > 0) {
      ValueLine(T(1153), 1, C(18));
      ValueLine(T(1154), 1, c.DebtAllowance);
      SumRule(1);
      // The amount left over is worked out here for column 1: 80000 less an allowance of 50000
      // shows 30000, with DebtExcessHalf beside it in column 2.
      CarryLine(T(1155), 1, C(18) - c.DebtAllowance, c.DebtExcessHalf);
    }
    if (C(22) > 0) ValueLine(T(1156), 2, C(22));
    if (C(26) > 0) ValueLine(T(1157), 2, C(26));
    if (C(30) > 0) ValueLine(T(1158), 2, C(30));
    SumRule(2);
    // The total is passed twice: once as the sum under column 2, once carried into column 3.
    CarryLine(T(1159), 2, c.CapitalAdditionsTotal, c.CapitalAdditionsTotal);
  }

  bool anyReduction = false;
  // kReductions below must list the same seven offsets, or the heading could stand without its
  // items.
  for (std::size_t offset = 48; offset <= 72; offset += 4) anyReduction |= C(offset) > 0;
  if (anyReduction) {
    AddLine(T(1200), 0);
    // Offset, the first line of a two-line label (0: none), the value line.
    static constexpr struct { std::size_t offset; int first, label; } kReductions[] = {
        {48, 0, 1201},    {52, 0, 1202}, {56, 1203, 1204}, {60, 0, 1205},
        {64, 1206, 1207}, {68, 1208, 1209}, {72, 0, 1210}};
    for (const auto& r : kReductions) {
      if (C(r.offset) <= 0) continue;
      if (r.first) AddLine(T(r.first), 0);
      ValueLine(T(r.label), 2, C(r.offset));
    }
    SumRule(2);
    CarryLine(T(1211), 2, c.CapitalReductionsTotal, c.CapitalReductionsTotal);
  }

  SumRule(3);
  // Printed when rounding or allowance changes the result. With 500400 adjusted, 500000 rounded
  // and 380000 taxable, text 1250 shows 500000; had rounding changed nothing, text 1251 would show
  // the adjusted amount.
  if (c.CapitalAdjusted != c.TaxableCapital) {
    if (c.CapitalAdjusted == c.CapitalRounded)
      ValueLine(T(1251), 3, c.CapitalAdjusted);
    else
      ValueLine(T(1250), 3, c.CapitalRounded);
  }
  if (c.CapitalAllowance != 0) ValueLine(T(1252), 3, c.CapitalAllowance);
  // The same test as above: with nothing printed since the last rule, a second one would stand
  // directly under it.
  if (c.CapitalAdjusted != c.TaxableCapital) SumRule(3);
  ValueLine(T(1253), 3, c.TaxableCapital);
  TotalRule();
  ValueLine(T(1254), 3, c.CapitalBaseAmount);
  TotalRule();
  TaxLines(1255, 0, 1258, 1257, c.CapitalTax);
}

void TTaxReport::EarningsSection() {
  const TTaxComputation& c = *Computation;
  SectionTitle(T(951));
  ValueLine(T(952), 3, E(0));

  // A negative item is printed too, unlike in the capital section, which asks for amounts above
  // zero.
  const auto lineIfNotZero = [this](int key, std::int64_t value) {
    if (value != 0) ValueLine(T(key), 3, value);
  };
  lineIfNotZero(953, E(38));
  lineIfNotZero(954, E(42));
  if (c.Method == TTaxComputation::kMethodExact) lineIfNotZero(955, c.TaxAsExpense);
  // The 13 other profit adjustments, in the order of the record.
  static constexpr struct { std::size_t offset; int key; } kAdjustments[] = {
      {22, 956}, {26, 957}, {30, 958}, {34, 959}, {46, 960}, {50, 961}, {54, 962},
      {58, 963}, {62, 964}, {66, 965}, {70, 970}, {74, 971}, {78, 972}};
  for (const auto& a : kAdjustments) lineIfNotZero(a.key, E(a.offset));

  EarningsAdditions();
  EarningsReductions();

  if (E(4) != 0) ValueLine(T(1100), 3, E(4));
  SumRule(3);
  // Rounding and allowance only when they change anything; the closing rule
  // belongs to them, or two rules would stand on top of each other.
  if (c.EarningsRounded != c.TaxableEarnings) {
    if (c.EarningsRounded != c.EarningsBeforeRounding)
      ValueLine(T(1101), 3, c.EarningsRounded);
    else
      ValueLine(T(c.EarningsBeforeRounding >= 0 ? 1102 : 1103), 3, c.EarningsBeforeRounding);
    if (c.EarningsAllowanceUsed != 0) ValueLine(T(1104), 3, c.EarningsAllowanceUsed);
    SumRule(3);
  }
  ValueLine(T(1105), 3, c.TaxableEarnings);
  TotalRule();

  for (std::size_t k = 0; k < c.Bands.size(); ++k) {
    // The first band is printed even when it is 0, so that the section shows at least one rate.
    if (k > 0 && c.Bands[k] == 0) continue;
    ValueLine(T(1106) + RateField(c.Rates[k]) + T(1107), 3, c.Bands[k]);
  }
  // A sum is needed once another band adds to the first: 240 and 480 get a rule and 720, while 240
  // alone already is the base amount.
  if (c.Bands[0] != c.EarningsBaseAmount) {
    SumRule(3);
    ValueLine("", 3, c.EarningsBaseAmount);
  }
  TotalRule();
  TaxLines(1108, 2, 1111, 1110, c.EarningsTax);
}

void TTaxReport::EarningsAdditions() {
  const TTaxComputation& c = *Computation;
  bool any = false;
  for (std::size_t offset = 96; offset <= 136; offset += 4) any |= E(offset) != 0;
  if (!any) return;

  AddLine(T(1000), 4);
  if (E(96) != 0) ValueLine(T(1001) + AmountField(E(96)) + "=", 2, c.InterestHalf);
  if (E(100) != 0) ValueLine(T(1002), 2, E(100));
  if (E(104) != 0) ValueLine(T(1003), 2, E(104));
  if (E(108) != 0) {
    AddLine(T(1004), 1);
    ValueLine(T(1005), 2, E(108));
  }
  for (int i = 0; i < 5; ++i) {
    // Item i pairs offset 112 + 4 * i with text 1006 + i: i = 2 reads offset 120 and prints text
    // 1008.
    const std::int64_t value = E(112 + 4 * i);
    if (value != 0) ValueLine(T(1006 + i), 2, value);
  }
  if (E(132) != 0) {
    AddLine(T(1011), 0);
    AddLine(T(1012), 0);
    AddLine(T(1013), 0);
    ValueLine(T(1014), 2, E(132));
  }
  if (E(136) != 0) {
    AddLine(T(1015), 1);
    ValueLine(T(1020), 2, E(136));
  }
  SumRule(2);
  CarryLine(T(1021), 2, c.AdditionsTotal, c.AdditionsTotal);
}

void TTaxReport::EarningsReductions() {
  const TTaxComputation& c = *Computation;
  // Offsets 158 and 202 are left out of the test: they go into the labels of other items and are
  // not reductions themselves.
  bool any = E(154) != 0 || E(206) != 0 || E(210) != 0;
  for (std::size_t offset = 162; offset <= 198; offset += 4) any |= E(offset) != 0;
  if (!any) return;

  AddLine(T(1050), 4);
  if (E(154) != 0) {
    AddLine(T(1051) + AmountField(E(154)), 1);
    ValueLine(Spaces(21) + T(1052) + PlainDigits(E(158)) + T(1053), 2, c.RealEstateReduction);
  }
  if (E(162) != 0) ValueLine(T(1054), 2, E(162));
  if (E(166) != 0) ValueLine(T(1055), 2, E(166));
  if (E(170) != 0) ValueLine(T(1056), 2, E(170));
  if (E(174) != 0) {
    AddLine(T(1057), 1);
    ValueLine(T(1058), 2, E(174));
  }
  if (E(178) != 0) {
    AddLine(T(1059), 1);
    ValueLine(T(1066), 2, E(178));
  }
  if (E(182) != 0) ValueLine(T(1060), 2, E(182));
  DonationsBlock();
  if (E(206) != 0) ValueLine(T(1084), 2, E(206));
  if (E(210) != 0) ValueLine(T(1085), 2, E(210));
  SumRule(2);
  CarryLine(T(1086), 2, c.ReductionsTotal, c.ReductionsTotal);
}

void TTaxReport::DonationsBlock() {
  const TTaxComputation& c = *Computation;
  // A negative Allowed amount counts as no limit of that kind, here and in the tests below.
  const bool perMilleCuts = c.DonationsPerMilleAllowed >= 0 &&
                            c.DonationsPerMilleAllowed != c.DonationsAll;
  // Column 1 while a limit cuts the donations, column 2 when they go into
  // the reductions unchanged.
  const int c1 = (c.DonationsFirstAllowed >= 0 && c.DonationsFirstAllowed != c.DonationsFirst) ||
                         perMilleCuts
                     ? 1
                     : 2;
  // Where a second limit applies, the second item also goes to column 1 when the first group left
  // an excess, because the two are then summed before moving on. A first group of 10000 with 8000
  // allowed gives c1 = 1 and, through its excess of 2000, c2 = 1.
  const int c2 = (c.DonationsSecondAllowed >= 0 &&
                  (c.DonationsSecondAllowed != c.DonationsSecondClaimed ||
                   c.DonationsFirstExcess != 0)) ||
                         perMilleCuts
                     ? 1
                     : 2;
  const std::string limitBase = AmountField(c.AdjustedProfit + E(120)) + " =";

  if (E(186) > 0) {
    AddLine(T(1061), 1);
    ValueLine(T(1062), c1, E(186));
  }
  if (E(190) > 0) ValueLine(T(1063), c1, E(190));
  if (E(194) > 0) {
    AddLine(T(1064), 1);
    ValueLine(T(1065), c1, E(194));
  }

  if (c.DonationsFirstAllowed >= 0 && c.DonationsFirst != 0) {
    // A total that equals none of the single items comes from several: 300 and 200 make 500, which
    // needs its own line, whereas 300 alone already stands there.
    const bool severalFirst =
        c.DonationsFirst != E(186) && c.DonationsFirst != E(190) && c.DonationsFirst != E(194);
    if (c1 == 1 && severalFirst) {
      SumRule(1);
      ValueLine("", 1, c.DonationsFirst);
    }
    if (c.DonationsFirst != c.DonationsFirstAllowed) {
      AddLine(T(1076), 1);
      CarryLine(T(1077) + limitBase, 1, c.DonationLimit, c.DonationsFirstAllowed);
    }
  }

  if (E(198) > 0) {
    if (c.DonationsSecondAllowed >= 0 && c.DonationsFirstExcess != 0) {
      SumRule(1);
      ValueLine("", 1, c.DonationsFirstExcess);
    }
    AddLine(T(1078), 1);
    ValueLine(T(1079), c2, E(198));
  }

  if (c.DonationsSecondAllowed >= 0 && c2 == 1) {
    // Nothing is cut by the second limit here, but column 1 was used because of an excess or the
    // per-mille limit; the sum is carried to column 2 unchanged.
    if (c.DonationsSecondClaimed == c.DonationsSecondAllowed) {
      SumRule(1);
      CarryLine("", 1, c.DonationsSecondClaimed, c.DonationsSecondAllowed);
    } else {
      if (E(198) != c.DonationsSecondClaimed) {
        SumRule(1);
        ValueLine("", 1, c.DonationsSecondClaimed);
      }
      AddLine(T(1080), 1);
      CarryLine(T(1081) + limitBase, 1, c.DonationLimit, c.DonationsSecondAllowed);
    }
  }

  if (c.DonationsPerMilleAllowed >= 0 && c.DonationsAll != 0) {
    const bool severalAll = c.DonationsAll != E(186) && c.DonationsAll != E(190) &&
                            c.DonationsAll != E(194) && c.DonationsAll != E(198);
    if (c2 == 1 && severalAll) {
      SumRule(1);
      ValueLine("", 1, c.DonationsAll);
    }
    if (c.DonationsAll != c.DonationsPerMilleAllowed) {
      AddLine(T(1082), 1);
      // This limit is measured on item 202, not on the profit base of the two limits above.
      CarryLine(T(1083) + AmountField(E(202)) + " =", 1, c.DonationLimit,
                c.DonationsPerMilleAllowed);
    }
  }
}

void TTaxReport::TotalsSection() {
  const TTaxComputation& c = *Computation;
  SectionTitle(T(1350));
  const std::string prefix = IsNineTenths(c) ? T(1351) : "";
  const auto indent = [&prefix](int n) {
    // The prefix eats into the blanks so that the labels stay in line: with a prefix of four,
    // indent(30) gives 26 blanks and indent(28) gives 24, to which the sign adds two, so both
    // texts begin after 30 characters.
    return Spaces(static_cast<std::int16_t>(n - static_cast<int>(prefix.size())));
  };
  ValueLine(indent(30) + prefix + T(1352), 3, c.CapitalTax);
  ValueLine(indent(28) + "+ " + prefix + T(1353), 3, c.EarningsTax);
  SumRule(3);
  ValueLine(indent(28) + "= " + prefix + T(1354), 3, c.TotalTax);
  if (IsNineTenths(c)) {
    AddLine(indent(28) + T(1355), 1);
    ValueLine(indent(28) + T(1356), 3, c.NineTenthsTax);
  }
  ValueLine(indent(28) + T(1357), 3, E(38));
  SumRule(3);
  ValueLine(indent(28) + T(1358), 3, c.RemainingPayment);
  TotalRule();
}

void TTaxReport::TaxLines(int multiplierText, std::uint8_t keep, int taxText, int markerText,
                          std::int64_t tax) {
  // The texts come in pairs around a value: 1255 and 1256 enclose the multiplier, 1258 and 1259
  // the marker 1257, which is put in for the nine-tenths method alone. A caller passes the first
  // key of each pair, so the keys must stay neighbours.
  AddLine(T(multiplierText) + PlainDigits(Computation->Multiplier) + T(multiplierText + 1), keep);
  ValueLine(T(taxText) + (IsNineTenths(*Computation) ? T(markerText) : "") + T(taxText + 1), 3, tax);
  TotalRule();
  AddLine("", 0);
}

std::int64_t TTaxReport::E(std::size_t offset) const { return At(Computation->Earnings, offset); }

std::int64_t TTaxReport::C(std::size_t offset) const { return At(Computation->Capital, offset); }

void TTaxReport::SectionTitle(const std::string& title) {
  AddLine(title, 4);
  AddLine(std::string(title.size(), kRuleChar), 0);
  AddLine("", 0);
}

void TTaxReport::ValueLine(const std::string& label, int column, std::int64_t value) {
  AddLine(ValueLineText(label, column, value, Width), 0);
}

void TTaxReport::CarryLine(const std::string& label, int column, std::int64_t v1,
                           std::int64_t v2) {
  AddLine(CarryLineText(label, column, v1, v2, Width), 0);
}

void TTaxReport::SumRule(int column) { AddLine(SumRuleText(column, Width), 0); }

void TTaxReport::TotalRule() { AddLine(TotalRuleText(Width), 0); }

void RegisterTaxReport() {
  // The static makes the registration run on the first call and be skipped on later ones.
  static const bool done = [] {
    RegisterType(MakeReportStreamRec<TTaxReport>(TTaxReport::kStreamType));
    RegisterTaxReportOptions();
    return true;
  }();
  (void)done;
}
