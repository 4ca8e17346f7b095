// A window on the desktop that frames a report view. The report windows have
// a type of their own: they are numbered apart from other windows, and
// they go into the desktop file with their report.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tv/window.h"
#include "reports/report.h"

inline constexpr uint16_t kReportWindowStreamType = 1301;

class TReportView;

class TReportWindow : public TWindow {
 public:
  // Init: a cyan window with the report's title and the given number, both
  // scroll bars and the report view inside the frame. A report without lines
  // gets no window: a beep, the report is released and nil is returned.
  static std::unique_ptr<TReportWindow> Init(const TRect& bounds, int16_t aNumber,
                                             std::unique_ptr<TReport> report);

  TReportWindow(const TRect& bounds, int16_t aNumber, std::unique_ptr<TReport> report);
  // The stored window around a report built afresh, whose length may differ
  // from the stored one: the view's limit and scroll bars follow the new
  // report, its position stays where it can.
  explicit TReportWindow(TStream& s);
  void Store(TStream& s) const { TWindow::Store(s); }

  // The view inside, or nullptr.
  TReportView* View();
};
