/*
 * Drives message boxes through a scripted application on an 80 x 25 headless terminal and checks
 * the drawn rows and the returned command. Run queues two steps: the first opens the box and stays
 * inside it, the second looks at the screen while the box is up and then presses the key that ends
 * it.
 */
#include "platform/tv/message_box.h"

#include <gtest/gtest.h>

#include "platform/tv/scripted_app.h"

namespace {

struct MessageBoxTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  void SetUp() override { app.Init(); }

  // Shows the box, lets look and press run inside it, returns its answer.
  uint16_t Run(const std::string& text, uint16_t options, std::function<void()> look,
               uint16_t key) {
    uint16_t result = 0;
    // The locals captured by reference stay alive because Run does not leave app.Run before Quit,
    // which is called once the box has given its answer.
    app.Then([&] {
         result = MessageBox(text, options);
         app.Quit();
       })
        .Then([&, look, key] {
          look();
          app.Key(key);
        });
    app.Run();
    return result;
  }
};

TEST_F(MessageBoxTest, TitlesButtonsAndAnswers) {
  // 40 x 9, centred in the 80 x 23 desktop: screen columns 20-59, rows 8-16.
  struct Case {
    uint16_t options;
    const char* title;
    const char* buttons;  // screen row 14, columns 20-59, frame included
    uint16_t key;
    uint16_t answer;
  } cases[] = {
      {mfError | mfOKButton, " Error ", "\xBA                  OK   \xDC              \xBA",
       kbEnter, cmOK},
      {mfConfirmation | mfYesNoCancel, " Confirm ", "", kbEnter, cmYes},
      {mfConfirmation | mfYesNoCancel, " Confirm ", "", kbAltN, cmNo},
      {mfWarning | mfOKCancel, " Warning ", "", kbEsc, cmCancel},
      {mfInformation | mfOKButton, " Information ", "", 'k', cmOK},
  };
  // The cases share one fixture, so app.Run is entered again after each Quit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    uint16_t answer = Run(
        "Text", c.options,
        [&] {
          EXPECT_NE(app.Row(8).substr(20, 40).find(c.title), std::string::npos);
          // An empty string leaves the button row unchecked.
          if (*c.buttons) {
            EXPECT_EQ(app.Row(14).substr(20, 40), c.buttons);
          }
        },
        c.key);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST_F(MessageBoxTest, ButtonRowIsCentredAndTextCentredOnCode3) {
  Run(
      "\x03Line one\rand % two", mfConfirmation | mfYesNoCancel,
      [&] {
        // Three buttons of 10 with 2 between: 34 columns from box column 3.
        std::string row = app.Row(14).substr(20, 40);
        EXPECT_EQ(row.substr(3, 10), "   Yes   \xDC");
        EXPECT_EQ(row.substr(15, 10), "    No   \xDC");
        EXPECT_EQ(row.substr(27, 10), "  Cancel \xDC");
        // The text area is 35 columns wide, so the 8 letters get 13 blanks before them and 14
        // after.
        EXPECT_EQ(app.Row(10).substr(23, 35), "             Line one              ");
        // The centring ends with the first line, and the percent sign comes through unformatted.
        EXPECT_EQ(app.Row(11).substr(23, 11), "and % two  ");
      },
      kbEsc);
}

}  // namespace
