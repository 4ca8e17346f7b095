/*
 * Runs report windows on a headless 80 x 25 terminal and checks what they show, how they scroll
 * and what survives storing. Open builds a report from numbered lines and puts its window on the
 * desktop; the tests then read screen rows, the view's delta and limit, or the seeks and reads on
 * the buffer. The storing tests change the global body between writing and reading, because a
 * loaded window builds its report anew.
 */
#include "reports/report_window.h"

#include <gtest/gtest.h>

#include "platform/tv/desk_top.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/stream_registration.h"
#include "reports/report_test_support.h"
#include "reports/report_view.h"

namespace {

using report_test::Lines;
using report_test::TLinesReport;

struct ReportWindowTest : ::testing::Test {
  // Declared before app, which refers to it, so it is built first and destroyed last.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  void SetUp() override {
    RegisterViews();
    report_test::RegisterLinesReport();
    app.Init();
  }
  // The returned pointer does not own the window, which was handed to the application. It is
  // nullptr when the report has no lines or could not be built.
  TReportWindow* Open(int lines, int16_t number = 1) {
    report_test::body = Lines(lines);
    auto w = TReportWindow::Init(TProgram::deskTop->GetExtent(), number,
                                 TLinesReport::Init(rdScreen, 72, "Hebesatz-Liste"));
    return w ? static_cast<TReportWindow*>(app.InsertWindow(std::move(w))) : nullptr;
  }
};

TEST_F(ReportWindowTest, AReportWithoutLinesGetsNoWindow) {
  report_test::body = {};
  EXPECT_EQ(TReportWindow::Init(TRect(0, 0, 80, 23), 1, TLinesReport::Init(rdScreen, 72)), nullptr);
  EXPECT_EQ(TReportWindow::Init(TRect(0, 0, 80, 23), 1, nullptr), nullptr);
}

TEST_F(ReportWindowTest, CyanWindowWithBothScrollBarsAndTheRecordsInside) {
  TReportWindow* w = Open(100, 2);
  ASSERT_TRUE(w);
  app.Flush();
  EXPECT_EQ(w->palette, wpCyanWindow);
  EXPECT_EQ(w->number, 2);
  EXPECT_EQ(w->title, "Hebesatz-Liste");
  EXPECT_EQ(w->zoomRect, TRect(0, 0, MinWinSize.x, MinWinSize.y));
  TReportView* v = w->View();
  ASSERT_TRUE(v);
  // The desktop is 80 x 23, and the frame takes one cell on each side, which leaves 78 columns and
  // 21 rows.
  EXPECT_EQ(v->GetBounds(), TRect(1, 1, 79, 22));
  EXPECT_EQ(v->limit, TPoint(72, 146));
  ASSERT_TRUE(v->hScrollBar && v->vScrollBar);
  EXPECT_EQ(v->vScrollBar->GetBounds(), TRect(79, 1, 80, 22));
  EXPECT_EQ(v->hScrollBar->GetBounds(), TRect(2, 22, 78, 23));
  EXPECT_NE(app.Row(1).find(" Hebesatz-Liste "), std::string::npos);
  // The window's top frame is on screen row 1, so record 0 appears on row 2 and record 20 on row
  // 22. Records are 72 wide, and the view fills the other columns with blanks.
  EXPECT_EQ(app.Row(2).substr(1, 78), "L001" + std::string(74, ' '));
  EXPECT_EQ(app.Row(22).substr(1, 4), "L021");
  // Text in the scroller's normal colour of a cyan window: yellow on cyan.
  EXPECT_EQ(app.Attr(1, 2), 0x3E);
  EXPECT_EQ(app.Attr(78, 2), 0x3E);
}

TEST_F(ReportWindowTest, ScrollsByKeysAndShowsBlanksBelowTheLastRecord) {
  TReportWindow* w = Open(65);
  ASSERT_TRUE(w);
  TReportView* v = w->View();
  // The steps run inside app.Run(), and the effect of keys sent in one step is checked in the
  // next.
  app.Then([&] {
       app.Key(kbDown);
       app.Key(kbPgDn);
     })
      .Then([&] {
        // One row, then a page of 21 - 1 rows: the top row is record 21.
        EXPECT_EQ(v->delta.y, 21);
        EXPECT_EQ(app.Row(2).substr(1, 4), "L022");
        app.Key(kbCtrlPgDn);
      })
      .Then([&] {
        EXPECT_EQ(v->delta.y, 146 - 21);
        // The bottom row is record 145, part of the filling of page 2, whose only text line is
        // L065.
        EXPECT_EQ(app.Row(22).substr(1, 78), std::string(78, ' '));
        app.Quit();
      });
  app.Run();
}

TEST_F(ReportWindowTest, ARedrawCostsOneSeekAndOneReadPerRow) {
  // Must exist before Open, because the buffer is made while the report is built.
  report_test::CountingBuffers counting;
  TReportWindow* w = Open(500);
  ASSERT_TRUE(w);
  TReportView* v = w->View();
  for (int top : {0, 100, 490}) {
    SCOPED_TRACE(top);
    v->ScrollTo(0, top);
    // Reset after scrolling, so that only the DrawView below is counted.
    report_test::CountingBuffers::last->seeks = 0;
    report_test::CountingBuffers::last->reads = 0;
    v->DrawView();
    EXPECT_EQ(report_test::CountingBuffers::last->seeks, 1);
    // 500 lines fill 8 pages, 584 records, so even from top 490 all 21 rows show a record, and the
    // expected number is 21 in each case.
    EXPECT_EQ(report_test::CountingBuffers::last->reads, std::min(21, 511 - top));
  }
}

TEST_F(ReportWindowTest, ADeltaBeforeTheFirstRecordFromADamagedFileDrawsBlanks) {
  report_test::CountingBuffers counting;
  TReportWindow* w = Open(5);
  ASSERT_TRUE(w);
  TReportView* v = w->View();
  // Set directly, since this stands for a position that was loaded and not scrolled to.
  v->delta = TPoint(-3, -2);
  report_test::CountingBuffers::last->seeks = 0;
  v->DrawView();
  app.Flush();
  EXPECT_EQ(report_test::CountingBuffers::last->seeks, 1);
  EXPECT_EQ(app.Row(2).substr(1, 78), std::string(78, ' '));
  // Screen row 4 is view row 2, and -2 + 2 is record 0. The column of -3 indents it by three
  // blanks.
  EXPECT_EQ(app.Row(4).substr(1, 8), "   L001 ");
}

TEST_F(ReportWindowTest, StoredWithTheDesktopAndRebuiltFromTheDataOfThatStart) {
  TReportWindow* w = Open(10, 3);
  ASSERT_TRUE(w);
  TMemoryStream s;
  s.Put(w);
  ASSERT_EQ(s.Status, stOk);

  report_test::body = Lines(80);
  s.Seek(0);
  auto back = s.GetAs<TReportWindow>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, "Hebesatz-Liste");
  EXPECT_EQ(back->number, 3);
  TReportView* v = back->View();
  ASSERT_TRUE(v && v->Report);
  EXPECT_EQ(v->Report->LineCount, 146);
  EXPECT_EQ(v->Report->Buffer->GetSize(), 146 * 72);
  // The view must be linked to the horizontal bar of the restored window itself, which is
  // recognised by its height of one row.
  EXPECT_EQ(v->hScrollBar, static_cast<TScrollBar*>(back->FirstThat([](TView* x) {
              auto* b = dynamic_cast<TScrollBar*>(x);
              return b && b->size.y == 1;
            })));
  // Page 1 holds 64 lines, so line 80 is record 73 + 15.
  v->Report->SeekLine(88);
  EXPECT_EQ(v->Report->ReadLine().substr(0, 4), "L080");
}

TEST_F(ReportWindowTest, ARestoredWindowScrollsOverTheLengthOfTheRebuiltReport) {
  TReportWindow* w = Open(80);  // two pages
  ASSERT_TRUE(w);
  w->View()->ScrollTo(0, 120);
  TMemoryStream s;
  s.Put(w);
  struct {
    int lines;
    int limit;
    int top;
  } cases[] = {{10, 73, 73 - 21}, {200, 292, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    report_test::body = Lines(c.lines);
    s.Seek(0);
    auto back = s.GetAs<TReportWindow>();
    ASSERT_TRUE(back && back->View());
    TReportView* v = back->View();
    EXPECT_EQ(v->limit.y, c.limit);
    EXPECT_EQ(v->vScrollBar->maxVal, c.limit - 21);
    EXPECT_EQ(v->delta.y, c.top);
    EXPECT_EQ(v->vScrollBar->value, c.top);
  }
}

TEST_F(ReportWindowTest, AReportThatCannotBeRebuiltLeavesAnEmptyView) {
  TReportWindow* w = Open(10);
  ASSERT_TRUE(w);
  TMemoryStream s;
  s.Put(w);
  s.Seek(0);
  std::unique_ptr<TReportWindow> back;
  {
    // Only the reading falls under the limit: the report is built inside GetAs, gets no buffer and
    // is dropped, while window and view are still loaded.
    report_test::BufferLimit limit(-1);
    back = s.GetAs<TReportWindow>();
  }
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->View());
  EXPECT_EQ(back->View()->Report, nullptr);
  back->View()->Draw();  // blanks, no crash
}

}  // namespace
