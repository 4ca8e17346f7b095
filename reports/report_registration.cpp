/*
 * Registers the report, its view and its window as stream types once, however often it is called,
 * through a function-local static.
 */
#include "reports/report.h"
#include "reports/report_view.h"
#include "reports/report_window.h"

void RegisterReports() {
  static const bool done = [] {
    RegisterType(MakeReportStreamRec<TReport>(kReportTypeId));
    RegisterType(MakeStreamRec<TReportView>(kReportViewTypeId));
    RegisterType(MakeStreamRec<TReportWindow>(kReportWindowStreamType));
    return true;
  }();
  (void)done;
}
