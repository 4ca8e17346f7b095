/*
 * Drives the program against a headless terminal and checks the screen, the events and the results
 * of modal views. Steps given to Then are run one at a time from the idle loop, so they act while
 * Run or ExecView is looping, and a check often sits one step after the action it tests. Most
 * expectations rest on the default layout: one row for the menu bar, one for the status line and
 * the desktop between them. A view at row 5 of the desktop is therefore at row 6 of the screen.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/tv/scripted_app.h"
#include "platform/tv/frame.h"
#include "platform/tv/window.h"

namespace {

// A view with a two-byte data record.
struct Field : TView {
  explicit Field(TRect r) : TView(r) { options |= ofSelectable; }
  size_t DataSize() override { return 2; }
  void GetData(void* rec) override { std::memcpy(rec, value, 2); }
  void SetData(void* rec) override { std::memcpy(value, rec, 2); }
  uint8_t value[2] = {};
};

// Modal box: Enter ends it with cmOK, Esc with cmCancel, F2 with cmYes.
struct Box : TWindow {
  // The order of insertion fixes the record of the box: a takes bytes 0 and 1, b takes bytes 2 and
  // 3.
  explicit Box(TRect r) : TWindow(r, "Box", wnNoNumber) {
    a = Insert(std::make_unique<Field>(TRect(1, 1, 5, 2)));
    b = Insert(std::make_unique<Field>(TRect(1, 2, 5, 3)));
  }
  void HandleEvent(TEvent& e) override {
    // The base class goes first, so seen holds only the commands it left unhandled. A key that
    // matches none of the three is not cleared and can go on to EventError.
    TWindow::HandleEvent(e);
    if (e.what == evCommand) seen.push_back(e.message.command);
    if (e.what != evKeyDown) return;
    uint16_t end = e.keyDown.keyCode == kbEnter ? cmOK
                   : e.keyDown.keyCode == kbEsc ? cmCancel
                   : e.keyDown.keyCode == kbF2  ? cmYes
                                                : 0;
    if (end) {
      EndModal(end);
      ClearEvent(e);
    }
  }
  Field* a;
  Field* b;
  std::vector<uint16_t> seen;
};

// The terminal is declared before the app, which holds a reference to it and so must be destroyed
// first. freeMemory is static and would carry a test's low figure into later tests if TearDown did
// not put a large one back.
struct ProgramTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  void SetUp() override { app.Init(); }
  void TearDown() override {
    TProgram::freeMemory = [] { return uint32_t{0x7FFFFFFF}; };
  }
};

TEST_F(ProgramTest, StartsWithDesktopMenuBarAndStatusLine) {
  app.Flush();
  EXPECT_EQ(app.Row(0), std::string(80, ' '));
  EXPECT_EQ(app.Attr(0, 0), 0x70);
  EXPECT_EQ(app.Row(12), std::string(80, '\xB0'));
  EXPECT_EQ(app.Attr(5, 12), 0x71);
  EXPECT_EQ(app.Row(24).substr(0, 9), " Alt+X Ex");
  EXPECT_EQ(app.Attr(1, 24), 0x74);  // the key in red
  EXPECT_EQ(app.Attr(7, 24), 0x70);
  // The bars are inserted after the desktop, yet it stays the current view.
  EXPECT_EQ(app.current, app.deskTop);
}

TEST_F(ProgramTest, ExecViewReturnsTheCommandThatEndedIt) {
  struct Case {
    uint16_t key;
    uint16_t result;
  } cases[] = {{kbEnter, cmOK}, {kbEsc, cmCancel}, {kbF2, cmYes}};
  for (const Case& c : cases) {
    // On the stack, so ExecView must neither keep nor delete it; the owner check below relies on
    // the box being handed back.
    Box box(TRect(10, 5, 40, 12));
    app.Then([&] {
      EXPECT_EQ(app.TopView(), &box);
      EXPECT_NE(app.Row(6).find(" Box "), std::string::npos);
      app.Key(c.key);
    });
    EXPECT_EQ(app.deskTop->ExecView(&box), c.result);
    EXPECT_EQ(box.owner, nullptr);  // taken out again, still the caller's
    EXPECT_EQ(app.deskTop->current, nullptr);
  }
  app.Flush();
  // Column 12 of row 6 was part of the top edge of the box, so the desktop pattern there shows
  // that the area was redrawn.
  EXPECT_EQ(app.Row(6)[12], '\xB0');
}

TEST_F(ProgramTest, ExecuteDialogExchangesDataUnlessCancelled) {
  // Two bytes for each field: Esc must leave 1, 2, 3, 4 as they are, while Enter copies out 9, 2,
  // 8, 4.
  uint8_t rec[4] = {1, 2, 3, 4};
  auto run = [&](uint16_t key) {
    auto box = std::make_unique<Box>(TRect(10, 5, 40, 12));
    Box* raw = box.get();
    app.Then([&app = app, raw, key] {
      EXPECT_EQ(raw->a->value[0], 1);  // set before running, in insertion order
      EXPECT_EQ(raw->b->value[1], 4);
      raw->a->value[0] = 9;
      raw->b->value[0] = 8;
      app.Key(key);
    });
    return app.ExecuteDialog(std::move(box), rec);
  };
  EXPECT_EQ(run(kbEsc), cmCancel);
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(run(kbEnter), cmOK);
  EXPECT_EQ(rec[0], 9);
  EXPECT_EQ(rec[2], 8);
}

// The first call moves the key from the terminal to the program's queue, the second finds it
// there, and GetEvent still delivers it.
TEST_F(ProgramTest, EventAvailLooksWithoutWaitingOrLosingTheEvent) {
  EXPECT_FALSE(app.deskTop->EventAvail());
  app.Key(kbF2);
  EXPECT_TRUE(app.deskTop->EventAvail());
  EXPECT_TRUE(app.EventAvail());
  TEvent e;
  app.GetEvent(e);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(e.keyDown.keyCode, kbF2);
  EXPECT_EQ(e.keyDown.scanCode, 0x3C);
}

TEST_F(ProgramTest, ValidViewRefusesInvalidViewsAndLowMemory) {
  struct Invalid : TView {
    bool Valid(uint16_t) override { return false; }
  };
  EXPECT_EQ(app.ValidView(std::make_unique<Invalid>()), nullptr);
  EXPECT_NE(app.ValidView(std::make_unique<TView>()), nullptr);
  // 100 is below kLowMemorySize (4096), so ValidView deletes the window before its Valid is even
  // asked.
  TProgram::freeMemory = [] { return uint32_t{100}; };
  EXPECT_TRUE(TProgram::LowMemory());
  EXPECT_EQ(app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "W", 1)), nullptr);
  EXPECT_EQ(app.deskTop->Count(), 1);  // the background only
}

TEST_F(ProgramTest, TerminalResizeResizesTheApplication) {
  TWindow* w = app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 40, 23), "W", 1));
  // Both far edges follow the desktop: from 80 to 100 columns the window grows from 40 to 60,
  // while its height stays 23 because the rows remain capped at 25.
  w->growMode = gfGrowHiX | gfGrowHiY;
  app.Then([&] { terminal.FeedResize(100, 30); })
      .Then([&] {
        // 25 rows at most in the normal mode; the width is the terminal's.
        EXPECT_EQ(app.size, (TPoint{100, 25}));
        EXPECT_EQ(app.Screen().Width(), 100);
        EXPECT_EQ(app.deskTop->size, (TPoint{100, 23}));
        EXPECT_EQ(app.statusLine->origin.y, 24);
        EXPECT_EQ(w->size, (TPoint{60, 23}));
        EXPECT_EQ(app.Row(12)[99], '\xB0');
        app.SetScreenMode(TProgram::screenMode | smFont8x8);
        // With smFont8x8 the cap rises to 50, so all 30 rows of the terminal are used without a
        // new resize.
        EXPECT_EQ(app.size, (TPoint{100, 30}));
        EXPECT_EQ(app.statusLine->origin.y, 29);
        terminal.FeedResize(60, 20);
      })
      .Then([&] {
        EXPECT_EQ(app.size, (TPoint{60, 20}));
        EXPECT_EQ(app.deskTop->size, (TPoint{60, 18}));
        app.SetScreenMode(TProgram::screenMode & ~smFont8x8);
        app.Quit();
      });
  app.Run();
}

// A modal box centred on a wide terminal stays whole when the terminal
// narrows and gets lower: it keeps its size and moves in; a window that
// still fits stays where it was. Both keep their place on a resize, as
// dialogs do. A terminal smaller than the box leaves it at the top left,
// unsqueezed, and a larger one shows it whole again.
TEST(ProgramResize, DialogsMoveBackOntoASmallerDesktopAndKeepTheirSize) {
  // The box is 51 x 18. On the 80 x 23 desktop its far corner is pulled in to (80, 23), which puts
  // the origin at (29, 5). On the 40 x 10 desktop it cannot fit and goes to (0, 0), and it stays
  // there when the terminal grows again.
  term::HeadlessTerminal terminal{132, 25};
  ScriptedApp app{terminal};
  app.Init();
  app.SetScreenMode(TProgram::screenMode | smFont8x8);
  terminal.FeedResize(132, 43);
  TWindow* still = app.InsertWindow(std::make_unique<TWindow>(TRect(2, 2, 30, 10), "S", 1));
  still->growMode = 0;
  Box* box = nullptr;
  uint16_t result = 0;
  app.Then([&] {
       auto b = std::make_unique<Box>(TRect(60, 20, 111, 38));
       box = b.get();
       box->growMode = 0;
       // The later steps run inside this call, which returns only after the Enter below. The box
       // lives until then, so the pointer must not be used in the last step; result is not set
       // before it either.
       result = app.deskTop->ExecView(b.get());
     })
      .Then([&] {
        EXPECT_EQ(app.deskTop->size, (TPoint{132, 41}));
        terminal.FeedResize(80, 25);
      })
      .Then([&] {
        EXPECT_EQ(box->GetBounds(), TRect(29, 5, 80, 23));
        EXPECT_EQ(still->GetBounds(), TRect(2, 2, 30, 10));
        terminal.FeedResize(40, 12);
      })
      .Then([&] {
        EXPECT_EQ(box->GetBounds(), TRect(0, 0, 51, 18));
        EXPECT_EQ(box->frame->size, (TPoint{51, 18}));
        terminal.FeedResize(80, 25);
      })
      .Then([&] {
        EXPECT_EQ(box->GetBounds(), TRect(0, 0, 51, 18));
        EXPECT_EQ(box->frame->size, (TPoint{51, 18}));
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(result, cmOK);
        app.SetScreenMode(TProgram::screenMode & ~smFont8x8);
        app.Quit();
      });
  app.Run();
}

// A program that made its bars 80 columns wide still gets bars as wide as
// the screen, from the start and after every resize.
TEST(ProgramWidth, MenuBarStatusLineAndDesktopSpanTheScreen) {
  // Init calls these overrides because it runs after construction; both ignore the real width, so
  // SpanScreenWidth has to correct them.
  struct EightyColumnApp : ScriptedApp {
    using ScriptedApp::ScriptedApp;
    std::unique_ptr<TMenuBar> InitMenuBar(TRect) override {
      return std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), NewMenu(nullptr));
    }
    std::unique_ptr<TStatusLine> InitStatusLine(TRect r) override {
      return std::make_unique<TStatusLine>(TRect(0, r.b.y - 1, 80, r.b.y),
                                           NewStatusDef(0, 0xFFFF, nullptr));
    }
  };
  term::HeadlessTerminal terminal{132, 25};
  EightyColumnApp app{terminal};
  app.Init();
  auto expectWidth = [&](int w) {
    EXPECT_EQ(app.menuBar->GetBounds(), TRect(0, 0, w, 1));
    EXPECT_EQ(app.statusLine->GetBounds(), TRect(0, 24, w, 25));
    EXPECT_EQ(app.deskTop->GetBounds(), TRect(0, 1, w, 24));
  };
  expectWidth(132);
  app.Then([&] { terminal.FeedResize(80, 25); })
      .Then([&] {
        expectWidth(80);
        // Narrower than the bars were made, then wider again: the width must come from the screen
        // each time and not from the earlier width plus a change.
        terminal.FeedResize(20, 25);
      })
      .Then([&] {
        expectWidth(20);
        terminal.FeedResize(100, 25);
      })
      .Then([&] {
        expectWidth(100);
        app.Quit();
      });
  app.Run();
}

// Idle sends the broadcast, not DisableCommand, so each count is checked one step after the
// change. Command 200 is enabled again at the end because the command set is shared by all views
// and outlives the test.
TEST_F(ProgramTest, CommandSetChangesAreBroadcastFromIdle) {
  struct Listener : TView {
    Listener() { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++heard;
    }
    int heard = 0;
  };
  auto* l = app.deskTop->Insert(std::make_unique<Listener>());
  app.Then([&] {
       TView::DisableCommand(200);
       TView::DisableCommand(200);  // no change: no second broadcast
     })
      .Then([&] {
        EXPECT_EQ(l->heard, 1);
        EXPECT_FALSE(TView::CommandEnabled(200));
        EXPECT_TRUE(TView::CommandEnabled(5000));  // beyond 255: always on
        TView::EnableCommand(200);
      })
      .Then([&] {
        EXPECT_EQ(l->heard, 2);
        app.Quit();
      });
  app.Run();
}

TEST_F(ProgramTest, StatusLineRedrawsOnlyWhenTheContextChanges) {
  struct CountingLine : TStatusLine {
    using TStatusLine::TStatusLine;
    std::string Hint(uint16_t) override {
      ++drawn;
      return "hint";
    }
    int drawn = 0;
  };
  // The two definitions split the help contexts at 10 and 11, so setting the desktop's context to
  // 11 below switches from the F3 key to the F4 key.
  auto line = std::make_unique<CountingLine>(
      TRect(0, 24, 80, 25),
      NewStatusDef(0, 10, NewStatusKey("~F3~ Open", kbF3, 300),
                   NewStatusDef(11, 0xFFFF, NewStatusKey("~F4~ Four", kbF4, 301))));
  app.Delete(app.statusLine);
  auto* s = app.Insert(std::move(line));
  // Init is what normally sets this pointer; after swapping the line by hand it must be set here,
  // since Idle and EventError go through it.
  TProgram::statusLine = s;
  s->Update();
  int before = s->drawn;
  s->Update();
  EXPECT_EQ(s->drawn, before);
  // The complement differs from the old value whatever that was, so Update sees a change.
  s->helpCtx = ~s->helpCtx;  // forces the next Update to redraw
  s->Update();
  EXPECT_EQ(s->drawn, before + 1);
  app.Flush();
  EXPECT_EQ(app.Row(24).substr(0, 15), " F3 Open \xB3 hint");
  app.deskTop->helpCtx = 11;
  s->Update();
  app.Flush();
  EXPECT_EQ(app.Row(24).substr(0, 8), " F4 Four");
  // Column 3 lies within " F4 Four", so the click must give command 301, and only once.
  app.Then([&] { app.Click(3, 24); }).Then([&] { app.Quit(); });
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{301}));
}

// Alt+X passes through the box unhandled, and EventError hands it to the status line, which turns
// it into cmQuit. The box sees that command but does not end on it, so the loop runs on until
// Enter returns cmOK.
TEST_F(ProgramTest, StatusKeysWorkWhileAModalViewRuns) {
  Box box(TRect(10, 5, 40, 12));
  app.Then([&] { app.Key(kbAltX); })  // not wanted by the box: the status line's
      .Then([&] { app.Key(kbEnter); });
  EXPECT_EQ(app.deskTop->ExecView(&box), cmOK);
  EXPECT_EQ(box.seen, (std::vector<uint16_t>{cmQuit}));
}

// Records how long each wait for input may last.
struct RecordingTerminal : term::HeadlessTerminal {
  // Stores the limit before polling, so the quick looks with 0 are recorded as well as the real
  // waits.
  bool Poll(term::InputEvent& e, int timeoutMs) override {
    waits.push_back(timeoutMs);
    return term::HeadlessTerminal::Poll(e, timeoutMs);
  }
  std::vector<int> waits;
};

TEST(IdleLoop, WaitsForInputUnlessIdleWorkIsRequested) {
  RecordingTerminal terminal;
  ScriptedApp app(terminal);
  app.Init();
  // Clearing happens in the idle work of a round, so the record starts with that round's wait, -1.
  // The next round gives a look and a wait, both 0; the last gives only its look, because Quit
  // leaves an event and GetEvent returns before waiting.
  app.Then([&] { terminal.waits.clear(); })
      .Then([&] { TProgram::RequestIdleWithoutWaiting(true); })
      .Then([&] {
        TProgram::RequestIdleWithoutWaiting(false);
        app.Quit();
      });
  app.Run();
  // Each idle round waits once after a quick look for input: until input
  // arrives normally, not at all while idle work is requested.
  EXPECT_EQ(terminal.waits, (std::vector<int>{-1, 0, 0, 0}));
}

TEST(IdleLoop, TimersBoundTheWaitAndArriveAsBroadcasts) {
  RecordingTerminal terminal;
  // GetEvent is called by hand here, one round at a time, so no scripted steps are needed.
  TApplication app(terminal);
  app.Init();
  TEvent e;
  app.GetEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(terminal.waits.back(), -1);  // no timer: no wake-up

  // A timeout of 0 is due at once, so the next GetEvent takes it right after the first look for
  // input, before any wait.
  const TProgram::TimerId once = app.SetTimer(0);
  app.GetEvent(e);
  EXPECT_TRUE(TProgram::IsTimerEvent(e, once));
  app.GetEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(terminal.waits.back(), -1);  // fired once, gone

  const TProgram::TimerId every = app.SetTimer(0, 250);
  EXPECT_NE(every, once);
  app.GetEvent(e);
  EXPECT_TRUE(TProgram::IsTimerEvent(e, every));
  EXPECT_FALSE(TProgram::IsTimerEvent(e, once));
  app.GetEvent(e);  // not due again yet: the wait ends when it is
  EXPECT_EQ(e.what, evNothing);
  // The timer was set anew for 250 ms after it fired. Some of that has passed by now, and the rest
  // is rounded up, so the wait lies between 1 and 250.
  EXPECT_GT(terminal.waits.back(), 0);
  EXPECT_LE(terminal.waits.back(), 250);
  app.KillTimer(every);
  app.GetEvent(e);
  // With the periodic timer killed the list is empty, and the wait is unlimited again.
  EXPECT_EQ(terminal.waits.back(), -1);
}

}  // namespace
