// The multiplier list: one line per municipality with its multiplier, its
// name and the number of companies that use it, ordered by name or by
// multiplier (ListOrder of the list options), under a page header with the
// page number.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/report.h"

class TMultiplierList : public TReport {
 public:
  static constexpr uint16_t kStreamType = 3203;

  // Init: the complete list for the destination, read from the multiplier
  // store as it is now; nil when its buffer cannot be made or grow.
  static std::unique_ptr<TMultiplierList> Init(uint8_t destination);

  explicit TMultiplierList(uint8_t destination) : TReport(destination) {}
  // The stored form; the list is read from the store again when it is
  // built (MakeReportStreamRec).
  explicit TMultiplierList(TStream& s) : TReport(s) {}

  // Header: the heading with the page number, a blank line, the column
  // headings and a rule.
  void BeginPage() override;
  void Body() override;
};

// One line of the list: the multiplier right-aligned in columns 11-14, the
// name from column 17 (filled to 32 columns), the count from column 49.
std::string MultiplierListLine(const std::string& multiplier, const std::string& key,
                               int32_t refCount);
