#include <gtest/gtest.h>

#include "platform/tv/frame.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/window.h"

namespace {

struct WindowTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  void SetUp() override { app.Init(); }
  TWindow* Open(TRect r, int16_t number, std::string title = "Win") {
    return app.InsertWindow(std::make_unique<TWindow>(r, std::move(title), number));
  }
};

TEST_F(WindowTest, DrawsFrameTitleNumberIconsAndShadow) {
  TWindow* back = Open(TRect(0, 0, 30, 10), 1, "Back");
  Open(TRect(10, 5, 40, 15), 2, "Front");
  app.Flush();
  // Screen row 6 is the desktop's row 5: the front window's top line.
  std::string top = app.Row(6).substr(10, 30);
  EXPECT_EQ(top.substr(0, 6), "\xC9\xCD[\xFE]\xCD");
  EXPECT_NE(top.find(" Front "), std::string::npos);
  EXPECT_EQ(top.substr(23, 7), "2\xCD[\x18]\xCD\xBB");
  EXPECT_EQ(app.Row(15).substr(10, 30), "\xC8" + std::string(27, '\xCD') + "\xC4\xD9");
  EXPECT_EQ(app.Attr(10, 6), 0x1F);  // active frame: white on blue
  EXPECT_EQ(app.Attr(13, 6), 0x1A);  // close icon: green
  // Shadow: two columns right and one row below, offset by one.
  EXPECT_EQ(app.Attr(40, 7), 0x08);
  EXPECT_EQ(app.Attr(41, 15), 0x08);
  EXPECT_EQ(app.Attr(12, 16), 0x08);
  EXPECT_NE(app.Attr(40, 6), 0x08);
  // The window behind is passive: single line, no icons, where not covered.
  EXPECT_EQ(app.Row(1).substr(0, 5), "\xDA\xC4\xC4\xC4\xC4");
  EXPECT_EQ(app.Attr(0, 1), 0x17);
  EXPECT_FALSE(back->GetState(sfActive));
}

TEST_F(WindowTest, MovesAndResizesByKeyboard) {
  TWindow* w = Open(TRect(10, 5, 40, 15), 1);
  app.Then([&] {
       app.Key(kbCtrlF5);
       app.Key(kbRight);
       app.Key(kbRight);
       app.Key(kbDown);
       app.Key(kbRight, kbLeftShift);
       app.Key(kbRight, kbLeftShift);
       app.Key(kbRight, kbLeftShift);
       app.Key(kbDown, kbLeftShift);
       app.Key(kbEnter);
     })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(12, 6, 45, 17));
        EXPECT_EQ(app.Row(7)[12], '\xC9');
        EXPECT_EQ(app.Row(7)[11], '\xB0');  // old place drawn anew
        // Esc puts the window back where it was when the drag began.
        app.Key(kbCtrlF5);
        app.Key(kbLeft);
        app.Key(kbUp, kbRightShift);
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(12, 6, 45, 17));
        // Limits: not smaller than the minimum, not off the desktop's top.
        app.Key(kbCtrlF5);
        for (int i = 0; i < 40; ++i) app.Key(kbLeft, kbLeftShift);
        app.Key(kbPgUp);
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(12, 0, 12 + MinWinSize.x, 11));
        app.Quit();
      });
  app.Run();
}

TEST_F(WindowTest, MovesResizesZoomsAndClosesByMouse) {
  TWindow* w = Open(TRect(10, 5, 40, 15), 1);
  app.Then([&] {
       app.Drag(20, 6, 25, 8);  // title bar: move by (5, 2)
     })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(15, 7, 45, 17));
        app.Drag(44, 17, 50, 19);  // lower right corner: grow by (6, 2)
      })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(15, 7, 51, 19));
        app.Click(15 + 36 - 4, 8);  // zoom icon
      })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
        EXPECT_EQ(app.Row(1).substr(75, 5), "[\x12]\xCD\xBB");
        app.Key(kbF5);  // and back
      })
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), TRect(15, 7, 51, 19));
        app.Click(18, 8);  // close icon
      })
      .Then([&] {
        EXPECT_EQ(app.deskTop->current, nullptr);
        EXPECT_EQ(app.Row(8)[18], '\xB0');
        EXPECT_FALSE(TView::CommandEnabled(cmClose));
        app.Quit();
      });
  app.Run();
}

TEST_F(WindowTest, SelectionKeysAndCloseKey) {
  TWindow* w1 = Open(TRect(0, 0, 20, 8), 1);
  TWindow* w2 = Open(TRect(5, 2, 25, 10), 2);
  TWindow* w3 = Open(TRect(10, 4, 30, 12), 3);
  std::vector<TView*> seen;
  auto note = [&] { seen.push_back(app.deskTop->current); };
  app.Then([&] {
       note();
       app.Key(kbF6);  // the bottom window comes to the front
     })
      .Then([&] {
        note();
        app.Key(kbAlt2);
      })
      .Then([&] {
        note();
        EXPECT_EQ(app.deskTop->First(), w2);
        app.Key(kbShiftF6);  // the front window goes to the back
      })
      .Then([&] {
        note();
        app.Key(kbAltF3);  // closes the current window
      })
      .Then([&] {
        note();
        EXPECT_EQ(app.deskTop->IndexOf(w1), -1);
        app.Quit();
      });
  app.Run();
  EXPECT_EQ(seen, (std::vector<TView*>{w3, w1, w2, w1, w3}));
}

TEST_F(WindowTest, CloseAsksValid) {
  struct Stubborn : TWindow {
    using TWindow::TWindow;
    bool Valid(uint16_t command) override { return command != cmClose; }
  };
  auto* w = app.InsertWindow(std::make_unique<Stubborn>(TRect(0, 0, 20, 8), "S", 1));
  app.Then([&] { app.Key(kbAltF3); }).Then([&] {
    EXPECT_EQ(app.deskTop->current, w);
    app.Quit();
  });
  app.Run();
}

TEST_F(WindowTest, TabMovesFocusInInsertionOrder) {
  TWindow* w = Open(TRect(0, 0, 40, 10), 1);
  std::vector<TView*> v;
  for (int i = 0; i < 3; ++i) {
    auto p = std::make_unique<TView>(TRect(1, 1 + i, 10, 2 + i));
    p->options |= ofSelectable;
    v.push_back(w->Insert(std::move(p)));
  }
  w->SelectNext(false);  // from the last inserted on to the first
  std::vector<TView*> seen;
  app.Then([&] {
       seen.push_back(w->current);
       app.Key(kbTab);
     })
      .Then([&] {
        seen.push_back(w->current);
        app.Key(kbTab);
      })
      .Then([&] {
        seen.push_back(w->current);
        app.Key(kbTab);
      })
      .Then([&] {
        seen.push_back(w->current);
        app.Key(kbShiftTab);
      })
      .Then([&] {
        seen.push_back(w->current);
        EXPECT_TRUE(w->current->GetState(sfFocused));
        EXPECT_FALSE(v[1]->GetState(sfFocused));
        app.Quit();
      });
  app.Run();
  EXPECT_EQ(seen, (std::vector<TView*>{v[0], v[1], v[2], v[0], v[2]}));
}

TEST_F(WindowTest, TileAndCascadeArrangeTileableWindows) {
  std::vector<TWindow*> w;
  for (int16_t i = 1; i <= 3; ++i) {
    w.push_back(Open(TRect(i, i, i + 20, i + 8), i));
    w.back()->options |= ofTileable;
  }
  TWindow* fixed = Open(TRect(50, 10, 70, 18), 4);  // not tileable: stays
  app.Then([&] { app.PutEvent(TEvent::Command(cmTile)); })
      .Then([&] {
        // Three windows: two columns over 80 x 23, the second one split.
        EXPECT_EQ(w[2]->GetBounds(), TRect(0, 0, 40, 23));  // front first
        EXPECT_EQ(w[1]->GetBounds(), TRect(40, 0, 80, 11));
        EXPECT_EQ(w[0]->GetBounds(), TRect(40, 11, 80, 23));
        EXPECT_EQ(fixed->GetBounds(), TRect(50, 10, 70, 18));
        app.PutEvent(TEvent::Command(cmCascade));
      })
      .Then([&] {
        EXPECT_EQ(w[2]->GetBounds(), TRect(2, 2, 80, 23));
        EXPECT_EQ(w[0]->GetBounds(), TRect(0, 0, 80, 23));
        app.Quit();
      });
  app.Run();
}

}  // namespace
