#include "reports/report_view.h"

#include <algorithm>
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
  // A delta read from a damaged desktop file may point before the first
  // record; those rows and columns stay blank.
  const int column = std::max(delta.x, 0);
  const int indent = std::max(-delta.x, 0);
  bool positioned = false;
  for (int i = 0; i < size.y; ++i) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    const int n = delta.y + i;
    if (n >= 0 && n < lines) {
      // One seek, then the records one after the other.
      if (!positioned) Report->SeekLine(n);
      positioned = true;
      const std::string record = Report->ReadLine();
      if (column < static_cast<int>(record.size()) && indent < size.x)
        b.MoveStr(indent, std::string_view(record).substr(column, size.x - indent), color);
    }
    WriteLine(0, i, size.x, 1, b);
  }
}
