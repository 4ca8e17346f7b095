// The scroller that shows a screen report: one row per record, scrolled by
// its window's scroll bars. It owns the report.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tv/scroller.h"
#include "reports/report.h"

inline constexpr uint16_t kReportViewTypeId = 1300;

class TReportView : public TScroller {
 public:
  // Grows with its window; the limit is the report's width and line count.
  TReportView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              std::unique_ptr<TReport> aReport);
  // The scroller's form, then the report as an object (its type id first).
  explicit TReportView(TStream& s);
  void Store(TStream& s) const;

  // One seek to the first row shown, then one record per row.
  void Draw() override;

  // nil only when a report read from a stream could not be built again.
  std::unique_ptr<TReport> Report;
};
