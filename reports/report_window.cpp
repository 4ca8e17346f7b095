/*
 * Puts a report into a framed, scrollable window and, after loading, fits the view to the rebuilt
 * report. Ownership passes from Init through the constructor to the view, which View() finds again
 * among the subviews.
 */
#include "reports/report_window.h"

#include "common/hardware_helpers.h"
#include "platform/tv/view_consts.h"
#include "reports/report_view.h"

std::unique_ptr<TReportWindow> TReportWindow::Init(const TRect& bounds, int16_t aNumber,
                                                   std::unique_ptr<TReport> report) {
  if (!report || report->LineCount == 0) {
    Beep();
    return nullptr;
  }
  return std::make_unique<TReportWindow>(bounds, aNumber, std::move(report));
}

// The title is read while the base is built, before the report is moved into the view.
TReportWindow::TReportWindow(const TRect& bounds, int16_t aNumber, std::unique_ptr<TReport> report)
    : TWindow(bounds, report ? report->Title : std::string(), aNumber) {
  palette = wpCyanWindow;
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Insert(std::make_unique<TReportView>(r, h, v, std::move(report)));
  // Zooming the full-size window shrinks it into the top left corner.
  zoomRect = TRect(0, 0, MinWinSize.x, MinWinSize.y);
}

TReportWindow::TReportWindow(TStream& s) : TWindow(s) {
  TReportView* view = View();
  if (!view || !view->Report) return;
  // Copied before SetLimit, so ScrollTo receives the stored position whatever the new limit does
  // to delta.
  const TPoint at = view->delta;
  view->SetLimit(view->Report->Width, view->Report->LineCount);
  view->ScrollTo(at.x, at.y);
}

TReportView* TReportWindow::View() {
  return static_cast<TReportView*>(
      FirstThat([](TView* v) { return dynamic_cast<TReportView*>(v) != nullptr; }));
}
