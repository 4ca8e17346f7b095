#include "reports/report_view.h"

#include <string>

#include "platform/tv/draw_buffer.h"

TReportView::TReportView(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::unique_ptr<TReport> aReport)
    : TScroller(bounds, aHScrollBar, aVScrollBar), Report(std::move(aReport)) {
  growMode = gfGrowHiX | gfGrowHiY;
  dragMode = dmLimitAll;
  if (Report) SetLimit(Report->Width, Report->LineCount);
}

TReportView::TReportView(TStream& s) : TScroller(s) { Report = s.GetAs<TReport>(); }

void TReportView::Store(TStream& s) const {
  TScroller::Store(s);
  s.Put(Report.get());
}

void TReportView::Draw() {
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  const int lines = Report ? Report->LineCount : 0;
  if (lines > delta.y) Report->SeekLine(delta.y);
  for (int i = 0; i < size.y; ++i) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (delta.y + i < lines) {
      const std::string record = Report->ReadLine();
      if (delta.x < static_cast<int>(record.size()))
        b.MoveStr(0, std::string_view(record).substr(delta.x, size.x), color);
    }
    WriteLine(0, i, size.x, 1, b);
  }
}
