/*
 * Drives a scroller in a window through scripted keys, clicks, a drag and the wheel, and checks
 * its position and the rows drawn. The fixture builds the window, its two bars and the view; each
 * test then queues steps with Then and starts them with Run. Input goes in at one step and its
 * effect is read in the next, and the last step calls Quit to end Run.
 */
#include <gtest/gtest.h>

#include "platform/tv/scripted_app.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/window.h"

namespace {

// Shows "Line N" for each row of a 100 x 50 area.
struct LineScroller : TScroller {
  using TScroller::TScroller;
  void Draw() override {
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer b;
      b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), size.x);
      std::string text = "Line " + std::to_string(delta.y + y) + " ....................";
      // delta.x can reach 62, beyond the end of the text, where substr would throw; such a row
      // stays blank.
      if (delta.x < static_cast<int>(text.size()))
        b.MoveStr(0, text.substr(delta.x), static_cast<uint8_t>(GetColor(1)));
      WriteLine(0, y, size.x, 1, b);
    }
  }
};

struct ScrollerTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TScrollBar* h = nullptr;
  TScrollBar* v = nullptr;
  LineScroller* s = nullptr;
  void SetUp() override {
    app.Init();
    // Window at desktop (0, 0) - (40, 12): screen rows 1..12, interior 38 x 10.
    auto w = std::make_unique<TWindow>(TRect(0, 0, 40, 12), "Text", 1);
    h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = w->GetExtent();
    r.Grow(-1, -1);
    s = w->Insert(std::make_unique<LineScroller>(r, h, v));
    app.InsertWindow(std::move(w));
    s->SetLimit(100, 50);
  }
  // Interior row 0 is screen row 2, below the desktop's offset and the frame; column 0 is the
  // frame too, so the text starts at 1.
  std::string Line(int row) { return app.Row(2 + row).substr(1, 12); }
};

TEST_F(ScrollerTest, KeysScrollThroughTheScrollBars) {
  // Each deltaY builds on the keys before it: a page is 9 lines, so 2 becomes 11, and the end is
  // 50 - 10 = 40, where another page changes nothing.
  struct Case {
    uint16_t key;
    int deltaY;
  } cases[] = {{kbDown, 1}, {kbDown, 2}, {kbPgDn, 11}, {kbUp, 10},
               {kbCtrlPgDn, 40}, {kbPgDn, 40}, {kbCtrlPgUp, 0}, {kbUp, 0}};
  std::vector<int> seen;
  for (const Case& c : cases)
    app.Then([&, c] { app.Key(c.key); }).Then([&] { seen.push_back(s->delta.y); });
  app.Then([&] {
       EXPECT_EQ(Line(0), "Line 0 .....");
       app.Key(kbCtrlD);  // a WordStar arrow
     })
      .Then([&] {
        EXPECT_EQ(s->delta.x, 1);
        EXPECT_EQ(Line(0), "ine 0 ......");
        EXPECT_EQ(v->maxVal, 40);  // limit less the visible rows
        EXPECT_EQ(h->maxVal, 62);
        app.Quit();
      });
  app.Run();
  std::vector<int> expected;
  for (const Case& c : cases) expected.push_back(c.deltaY);
  EXPECT_EQ(seen, expected);
}

TEST_F(ScrollerTest, MouseOnArrowsPagesAndThumb) {
  // The vertical bar: column 39, arrows on screen rows 2 and 11, thumb on 3.
  app.Flush();
  EXPECT_EQ(app.Row(2)[39], '\x1E');
  EXPECT_EQ(app.Row(3)[39], '\xFE');
  EXPECT_EQ(app.Row(11)[39], '\x1F');
  app.Then([&] { app.Click(39, 11); })
      .Then([&] {
        EXPECT_EQ(s->delta.y, 1);
        EXPECT_EQ(Line(0), "Line 1 .....");
        app.Click(39, 8);  // page area below the thumb
      })
      .Then([&] {
        EXPECT_EQ(s->delta.y, 10);
        int thumb = 3;
        while (thumb < 11 && app.Row(thumb)[39] != '\xFE') ++thumb;
        EXPECT_EQ(thumb, 5);
        app.Drag(39, thumb, 39, 10);  // thumb to the end
      })
      .Then([&] {
        EXPECT_EQ(s->delta.y, 40);
        EXPECT_EQ(app.Row(10)[39], '\xFE');
        terminal.Feed({term::InputKind::WheelUp, 0, 0, 0, false, 10, 5});
      })
      .Then([&] {
        // The wheel moves three lines: 40 - 3.
        EXPECT_EQ(s->delta.y, 37);
        app.Quit();
      });
  app.Run();
}

}  // namespace
