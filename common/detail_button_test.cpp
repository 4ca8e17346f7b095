/*
 * Runs a dialog with an input line, a value text and a button linked to that text, using a picker
 * that counts its calls. One test follows the keyboard and mouse routes to the picker and the
 * picked text into the record. The other compares the screen colours with the button's own palette
 * entries.
 */
#include "common/detail_button.h"

#include "common/control_test_support.h"
#include "common/value_text.h"
#include "platform/tv/button.h"
#include "platform/tv/input_line.h"

namespace {

using control_test::Keys;
using control_test::RunDialog;

// A picker that puts a fixed text into its value text.
class TPickButton : public TDetailButton {
 public:
  using TDetailButton::TDetailButton;
  void OpenDetail() override {
    ++opened;
    // The cast holds because MakeDialog links the button to a TValueText.
    static_cast<TValueText*>(link)->SetText("KIEL");
  }
  int opened = 0;
};

class DetailButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Init(); }
  // Dialog at the desktop's top left: the button at screen (26, 3).
  std::unique_ptr<TDialog> MakeDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Wahl");
    d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 9, 3), 5));
    // Must exist before the button, which takes its pointer as the link.
    value = d->Insert(std::make_unique<TValueText>(TRect(12, 2, 26, 3), "", 20));
    button = d->Insert(std::make_unique<TPickButton>(TRect(26, 2, 29, 3), value));
    d->Insert(std::make_unique<TButton>(TRect(20, 4, 30, 6), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
  }
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TValueText* value = nullptr;
  TPickButton* button = nullptr;
};

TEST_F(DetailButtonTest, DownOnTheLinkedTextOrAClickOpensTheDetail) {
  // The input line fills 6 bytes and the value text 21, a length byte and 20 characters; the last
  // 8 are spare.
  uint8_t rec[6 + 21 + 8] = {};
  // Starting at -1 tells a step that did not run from a count of 0.
  int openedAfterDownElsewhere = -1, openedAfterDown = -1;
  RunDialog(app, MakeDialog(), rec,
            {[&] {
               // The line itself shows the half blocks around the arrow.
               EXPECT_EQ(app.Row(3).substr(26, 3), "\xDE\x19\xDD");
               app.Key(kbDown);  // focus on the input line: nothing
             },
             [&] {
               // Keys sent by one step are handled before the next, so each count is read one step
               // later.
               openedAfterDownElsewhere = button->opened;
               Keys(app, {kbTab, kbDown});
             },
             [&] {
               openedAfterDown = button->opened;
               EXPECT_EQ(app.Row(3).substr(12, 5), " KIEL");
               Keys(app, {kbShiftTab});
             },
             [&] { app.Click(27, 3); },
             [&] {
               // Shift-Tab had moved the focus away; the click must bring it back to the linked
               // text, not to the button.
               EXPECT_TRUE(value->GetState(sfFocused));
               app.Key(kbEnter);
             }});
  EXPECT_EQ(openedAfterDownElsewhere, 0);
  EXPECT_EQ(openedAfterDown, 1);
  // The value text's slot starts behind the input line's 6 bytes: length 4, then the letters.
  EXPECT_EQ(rec[6], 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 7), 4), "KIEL");
}

TEST_F(DetailButtonTest, ArrowAndSidesTakeTheHistoryColours) {
  uint8_t rec[6 + 21] = {};
  RunDialog(app, MakeDialog(), rec, {[&] {
                                       EXPECT_EQ(app.Attr(26, 3), button->GetColor(2));
                                       EXPECT_EQ(app.Attr(27, 3), button->GetColor(1));
                                       EXPECT_EQ(app.Attr(28, 3), button->GetColor(2));
                                       app.Key(kbEsc);
                                     }});
}

}  // namespace
