#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/scripted_app.h"

namespace {

constexpr uint16_t cmOpen = 100, cmSave = 101, cmAbout = 102;

class MenuApp : public ScriptedApp {
 public:
  using ScriptedApp::ScriptedApp;
  std::unique_ptr<TMenuBar> InitMenuBar(TRect r) override {
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu("~F~ile", 1000,
                              NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpen, 1001,
                                      NewItem("~S~ave", "F2", kbF2, cmSave, 1002,
                                      NewLine(
                                      NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, 1003))))),
                   NewSubMenu("~H~elp", 2000, NewMenu(NewItem("~A~bout", "", 0, cmAbout, 2001))))));
  }
  // Shows the context itself, so the tests can see which one is current.
  class HintLine : public TStatusLine {
   public:
    using TStatusLine::TStatusLine;
    std::string Hint(uint16_t ctx) override { return "ctx " + std::to_string(ctx); }
  };
  std::unique_ptr<TStatusLine> InitStatusLine(TRect r) override {
    r.a.y = r.b.y - 1;
    return std::make_unique<HintLine>(
        r, NewStatusDef(0, 999, NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                NewStatusKey("~F2~ Save", kbF2, cmSave)),
           NewStatusDef(1000, 0xFFFF, nullptr)));
  }
};

struct MenuTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  MenuApp app{terminal};
  void SetUp() override { app.Init(); }
};

TEST_F(MenuTest, KeyboardNavigationRunsTheChosenItem) {
  app.Then([&] {
       app.Key(kbF10);
       app.Key(kbEnter);  // opens File
       app.Key(kbDown);   // Save
     })
      .Then([&] {
        EXPECT_EQ(app.Row(1).substr(1, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
        EXPECT_NE(app.Row(3).find("Save"), std::string::npos);
        // Selected item in the green selection colour, its key text right-aligned.
        EXPECT_EQ(app.Attr(6, 3), 0x20);
        EXPECT_EQ(app.Attr(4, 3), 0x24);  // its hot letter red on green
        EXPECT_NE(app.Row(3).find("F2  \xB3"), std::string::npos);
        app.Key(kbEnter);
      })
      .Then([&] {
        // Box closed again, the command arrived.
        EXPECT_EQ(app.Row(3)[1], '\xB0');
        app.Key(kbAltF);  // Alt+letter opens the menu directly
        app.Key(kbRight); // walks on to Help and opens it
        app.Key('a');     // hot letter of About
      })
      .Then([&] { app.Quit(); });
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmSave, cmAbout}));
}

TEST_F(MenuTest, HotKeysWorkWithoutOpeningTheMenu) {
  app.Then([&] { app.Key(kbF3); }).Then([&] { app.Key(kbAltX); });
  app.Run();  // Alt+X is the Exit item's hot key: quits
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmOpen}));
}

// A window on the desktop whose button has the hot letter of a menu: while
// it is focused, Alt+letter presses the button (also one that cannot take
// the focus); a window without that hot key lets the menu open.
TEST_F(MenuTest, TheFocusedWindowsHotKeysComeBeforeTheMenus) {
  constexpr uint16_t cmFrom = 200;
  auto dialog = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Jobs");
  auto* button =
      dialog->Insert(std::make_unique<TButton>(TRect(2, 2, 14, 4), "~H~urry", cmFrom, bfNormal));
  button->options &= static_cast<uint16_t>(~ofSelectable);
  TWindow* window = app.InsertWindow(std::move(dialog));
  ASSERT_NE(window, nullptr);
  app.Then([&] { app.Key(kbAltH); })
      .Then([&] {
        EXPECT_EQ(app.Row(1).find("About"), std::string::npos);  // no menu opened
        app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Plain", 1));
        app.Key(kbAltH);  // now the menu's: Help opens
      })
      .Then([&] {
        EXPECT_NE(app.Row(2).find("About"), std::string::npos);
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbAltX); });
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmFrom, cmAbout}));
}

TEST_F(MenuTest, DisabledCommandsAreGreyedAndCannotBeChosen) {
  TView::DisableCommand(cmSave);
  app.Then([&] {
       app.Key(kbF2);  // neither the menu's nor the status line's hot key
       app.Key(kbF10);
       app.Key(kbEnter);
     })
      .Then([&] {
        EXPECT_EQ(app.Attr(6, 3), 0x78);  // "Save" in dark gray on gray
        EXPECT_EQ(app.Attr(6, 2), 0x20);  // "Open" selected
        app.Key(kbDown);                  // onto Save: shown, not runnable
        app.Key(kbEnter);
        app.Key(kbEsc);
        app.Key(kbEsc);
      })
      .Then([&] {
        // The status line greys its F2 item as well.
        size_t at = app.Row(24).find("F2 Save");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(app.Attr(static_cast<int>(at), 24), 0x78);
        app.Quit();
      });
  app.Run();
  TView::EnableCommand(cmSave);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, HintFollowsTheSelectedItem) {
  app.Then([&] {
       EXPECT_NE(app.Row(24).find("\xB3 ctx 0"), std::string::npos);
       EXPECT_NE(app.Row(24).find("F10 Menu"), std::string::npos);
       app.Key(kbF10);
     })
      .Then([&] {
        // The bar's item context; the definition for 1000.. has no keys.
        EXPECT_EQ(app.Row(24).substr(0, 12), "\xB3 ctx 1000  ");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(app.Row(24).substr(0, 10), "\xB3 ctx 1001");
        app.Key(kbDown);
      })
      .Then([&] {
        EXPECT_EQ(app.Row(24).substr(0, 10), "\xB3 ctx 1002");
        app.Key(kbEsc);
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_NE(app.Row(24).find("ctx 0"), std::string::npos);
        app.Quit();
      });
  app.Run();
}

TEST_F(MenuTest, MouseOpensAndChoosesItems) {
  app.Then([&] {
       app.Click(3, 0);  // "File" on the bar
     })
      .Then([&] {
        EXPECT_NE(app.Row(2).find("Open"), std::string::npos);
        app.Click(5, 2);  // "Open"
      })
      .Then([&] {
        app.Click(3, 0);
        app.Click(40, 12);  // outside: closes without a command
      })
      .Then([&] {
        EXPECT_EQ(app.Row(2)[3], '\xB0');
        app.Quit();
      });
  app.Run();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmOpen}));
}

}  // namespace
