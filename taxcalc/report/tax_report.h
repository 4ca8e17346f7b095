// The tax computation report: how the trade tax of the open company is
// derived, the capital first, then the earnings, then the totals with the
// prepayments and the remaining payment, in three value columns of a
// 72-character line, sub-totals carried from one column to the next. Only
// the lines whose values are present are printed. Each build runs the
// computation afresh from the open company's records and the tax report
// options as they stand.
//
//   std::unique_ptr<TTaxReport> report = TTaxReport::Init(rdFile);
//   if (report) ... report->Buffer->Bytes() ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reports/report.h"
#include "taxcalc/tax_computation.h"

class TTaxReport : public TReport {
 public:
  static constexpr std::uint16_t kStreamType = 3479;

  // The built report for the destination, or nullptr when its buffer
  // cannot be made or cannot grow.
  static std::unique_ptr<TTaxReport> Init(std::uint8_t destination);
  // Not built yet: Init and the stream registration build it.
  explicit TTaxReport(std::uint8_t destination) : TReport(destination) {}
  explicit TTaxReport(TStream& s) : TReport(s) {}

  // The computation of the build under way; nullptr outside Body.
  std::unique_ptr<TTaxComputation> Computation;

  void BeginPage() override;
  void EndPage() override;
  void Body() override;

 private:
  void CapitalSection();
  void EarningsSection();
  void EarningsAdditions();
  void EarningsReductions();
  void DonationsBlock();
  void TotalsSection();

  // The multiplier line and the tax line (with the nine-tenths marker
  // under that method) that close the capital and the earnings section; the
  // text after each is the key after the one given.
  void TaxLines(int multiplierText, std::uint8_t keep, int taxText, int markerText,
                std::int64_t tax);
  // The amounts at byte offset n of the computation's copies of the
  // earnings and capital records, as the report names the items.
  std::int64_t E(std::size_t offset) const;
  std::int64_t C(std::size_t offset) const;

  void SectionTitle(const std::string& title);
  void ValueLine(const std::string& label, int column, std::int64_t value);
  void CarryLine(const std::string& label, int column, std::int64_t v1, std::int64_t v2);
  void SumRule(int column);
  void TotalRule();
};

// Registers 3479 and the options holder 3025; repeated calls do nothing.
void RegisterTaxReport();
