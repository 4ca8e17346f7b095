/*
 * Runs the message box in a scripted application and checks its title, text, button layout, focus
 * and result. The box blocks its caller until it is closed, so one step opens it, the next step
 * inspects it and sends a key while it is still up, and the last one quits. Buttons reads the
 * layout from the view that is currently modal.
 */
#include "common/german_message_box.h"

#include "platform/tv/button.h"
#include "platform/tv/scripted_app.h"

namespace {

class GermanMessageBoxTest : public ::testing::Test {
 protected:
  term::HeadlessTerminal terminal_{80, 25, true};
};

// Column of text in row y of the screen, or npos.
size_t Find(const ScriptedApp& app, int y, const std::string& text) { return app.Row(y).find(text); }

// Equality compares title, bounds and focus together, so one vector comparison checks the whole
// button row and its order.
struct ButtonAt {
  std::string title;
  TRect bounds;
  bool focused;
  bool operator==(const ButtonAt&) const = default;
};

// The buttons of the box that runs now, in insertion order.
std::vector<ButtonAt> Buttons() {
  std::vector<ButtonAt> out;
  // When no group is on top the list stays empty, and the comparison fails instead of the test
  // crashing.
  auto* box = dynamic_cast<TGroup*>(TView::theTopView);
  if (!box) return out;
  for (int i = 0; i < box->Count(); ++i) {
    if (auto* b = dynamic_cast<TButton*>(box->At(i)))
      out.push_back({b->title, b->GetBounds(), b->GetState(sfFocused)});
  }
  return out;
}

TEST_F(GermanMessageBoxTest, ConfirmationBoxPutsNoLeftOfYesAndFocusesNo) {
  // Enter takes the focused "Nein", 'j' reaches "Ja" by its marked letter, and Tab moves to "Ja"
  // before an Enter.
  const struct {
    uint16_t key;
    uint16_t result;
  } cases[] = {{kbEnter, cmNo}, {kbEsc, cmCancel}, {'j', cmYes}, {kbTab, cmYes}};
  for (const auto& c : cases) {
    ScriptedApp app(terminal_);
    app.Init();
    uint16_t result = 0;
    app.Then([&] { result = GermanMessageBox("\3Wirklich l\x94schen?", 0x303); })
        .Then([&] {
          // 46 x 9, centred in the 80 x 23 desktop: columns 17-62, rows 8-16.
          EXPECT_NE(Find(app, 8, "Best\x84tigung"), std::string::npos);
          EXPECT_NE(Find(app, 10, "Wirklich l\x94schen?"), std::string::npos);
          // Each label has 8 bytes, tildes included, so each button is 10 wide. With a gap of two
          // they take 22 columns and start at (46 - 22) / 2 = 12.
          const std::vector<ButtonAt> want = {{" ~N~ein ", TRect(12, 6, 22, 8), true},
                                              {"  ~J~a  ", TRect(24, 6, 34, 8), false}};
          EXPECT_EQ(Buttons(), want);
          // These bounds are relative to the desktop, which begins at screen row 1; row 7 here is
          // row 8 above.
          EXPECT_EQ(TView::theTopView->GetBounds(), TRect(17, 7, 63, 16));
          if (c.key == kbTab) {
            app.Key(kbTab);
            app.Key(kbEnter);
          } else {
            app.Key(c.key);
          }
        })
        .Then([&] { app.Quit(); });
    app.Run();
    EXPECT_EQ(result, c.result) << c.key;
  }
}

TEST_F(GermanMessageBoxTest, ErrorBoxWorksWhileOkIsDisabled) {
  ScriptedApp app(terminal_);
  app.Init();
  // Disabled beforehand to show that the box enables the command for itself and disables it again.
  TView::DisableCommand(cmOK);
  uint16_t result = 0;
  // User data is shown as it is, "%" and all.
  app.Then([&] { result = GermanMessageBox("Mandant 100%ig: %s fehlt", 0x401); })
      .Then([&] {
        EXPECT_NE(Find(app, 8, "Fehler"), std::string::npos);
        EXPECT_NE(Find(app, 10, "Mandant 100%ig: %s fehlt"), std::string::npos);
        // A single button needs no gap: (46 - 10) / 2 = 18.
        const std::vector<ButtonAt> want = {{"  ~O~K  ", TRect(18, 6, 28, 8), true}};
        EXPECT_EQ(Buttons(), want);
        app.Key(kbEnter);
      })
      .Then([&] { app.Quit(); });
  app.Run();
  EXPECT_EQ(result, cmOK);
  EXPECT_FALSE(TView::CommandEnabled(cmOK));
  // The command set outlives this application, so later tests need it enabled again.
  TView::EnableCommand(cmOK);
}

TEST_F(GermanMessageBoxTest, TitlesByTheLowBits) {
  // The button bit stays the same while the low bits run from 0 to 3.
  const struct {
    uint16_t options;
    const char* title;
  } cases[] = {{0x400, "Warnung"}, {0x401, "Fehler"}, {0x402, "Information"}, {0x403, "Best\x84tigung"}};
  for (const auto& c : cases) {
    ScriptedApp app(terminal_);
    app.Init();
    app.Then([&] { GermanMessageBox("x", c.options); })
        .Then([&] {
          EXPECT_NE(Find(app, 8, c.title), std::string::npos) << c.title;
          app.Key(kbEsc);
        })
        .Then([&] { app.Quit(); });
    app.Run();
  }
}

}  // namespace
