// The report of the trade tax under the law from 2008: every step of the
// computation of the open company as a labelled line with its paragraph,
// details in column 1 and the running figures in column 2 of a 72-character
// line. The sections: Gewerbeertrag, Verlustabzug, Steuermessbetrag,
// Gewerbesteuer with prepayments and the remaining payment or refund, the
// § 35 EStG credit for natural persons and partnerships, and the loss left
// to carry forward. Each build reads GEWST08.DAT and computes afresh.
//
//   std::unique_ptr<TLaw2008Report> report = TLaw2008Report::Init(rdFile);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reports/report.h"
#include "taxlaw/company_law2008.h"

class TLaw2008Report : public TReport {
 public:
  static constexpr std::uint16_t kStreamType = 4008;

  // The built report for the destination, or nullptr when its buffer
  // cannot be made or cannot grow.
  static std::unique_ptr<TLaw2008Report> Init(std::uint8_t destination);
  explicit TLaw2008Report(std::uint8_t destination) : TReport(destination) {}
  explicit TLaw2008Report(TStream& s) : TReport(s) {}

  // The inputs and figures of the last build.
  const TCompanyLaw2008& Computation() const { return c_; }

  void BeginPage() override;
  void EndPage() override;
  void Body() override;

 private:
  void EarningsSection();
  void FinancingBlock();
  void OtherAdditionsBlock();
  void ReductionsBlock();
  void LossSection();
  void BaseAmountSection();
  void TaxSection();
  void CreditSection();
  void CarryForwardSection();

  // keep: the lines after the title that go onto its page with it.
  void SectionTitle(const std::string& title, std::uint8_t keep = 4);
  // keep: lines after it that must stand on the same page (its rule).
  void ValueLine(const std::string& label, int column, std::int64_t cents, std::uint8_t keep = 0);
  // A line of its own for the label, then the amount in full, the text of
  // its share and the part counted in column 1.
  void ShareLines(const std::string& label, std::int64_t fullCents, const std::string& share,
                  std::int64_t partCents);
  void Rule(int column);
  void TotalRule();
  std::int64_t In(int field) const;

  // The computation of the build under way.
  TCompanyLaw2008 c_;
};

// The text beside "Rechtsstand": "EZ 2025", or for a year after the table
// "2026" and the note that later changes are not in.
std::string LawStateText(const TLaw2008Result& r);

// Registers 4008; repeated calls do nothing.
void RegisterLaw2008Report();
