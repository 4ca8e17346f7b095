/*
 * Checks the input line's text, cursor, selection, screen cells and data record on a headless
 * terminal. The editing tests use the fixture: Open builds the dialog, SetText fills the line and
 * Type hands keys straight to the dialog. The modal tests queue their steps with Then before Run,
 * because ExecuteDialog returns only when the dialog ends. The validators are also tested alone,
 * without a view.
 */
#include "platform/tv/input_line.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/tv/button.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/test_bytes.h"
#include "platform/tv/validator.h"

namespace {

struct InputLineTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TWindow* dialog = nullptr;
  TInputLine* line = nullptr;
  void SetUp() override { app.Init(); }

  // A line of 10 visible columns (8 of text) at screen row 3, columns 2-11.
  TInputLine* Open(int maxLen, std::unique_ptr<TValidator> v = nullptr) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "");
    // The group owns the line, so this pointer stays good after the dialog is moved into the app.
    line = d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 12, 3), maxLen, std::move(v)));
    d->Insert(std::make_unique<TInputLine>(TRect(2, 4, 12, 5), 5));  // somewhere to tab to
    dialog = app.InsertWindow(std::move(d));
    // Inserting made the second line current, and a line that is not selected ignores keys.
    line->Focus();
    return line;
  }
  void Type(const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) {
      TEvent e = TEvent::Key(k);
      dialog->HandleEvent(e);
    }
  }
  void SetText(const std::string& s) {
    // s may have at most 255 characters, which is what the length byte and the buffer can hold.
    uint8_t rec[256] = {static_cast<uint8_t>(s.size())};
    std::memcpy(rec + 1, s.data(), s.size());
    line->SetData(rec);
  }
};

constexpr uint16_t A = 'a', B = 'b', C = 'c', X = 'x';

// The cases share one line of maxLen 6. For example, hello with Left, Left, Backspace moves the
// cursor from 5 to 3 and deletes the character at 2, which leaves helo and cursor 2.
TEST_F(InputLineTest, EditingKeys) {
  struct Case {
    const char* start;
    std::vector<uint16_t> keys;
    const char* text;
    int cursor;
  } cases[] = {
      {"", {A, B, C}, "abc", 3},
      {"hello", {X}, "x", 1},  // all selected after SetData: typing replaces
      {"hello", {kbHome, X}, "xhello", 1},
      {"hello", {kbLeft, kbLeft, kbBack}, "helo", 2},
      {"hello", {kbHome, kbDel, kbRight, kbDel}, "elo", 1},
      {"hello", {kbBack}, "", 0},                    // deletes the selection
      {"hello", {kbHome, kbIns, X, X}, "xxllo", 2},  // overwrite
      {"hello", {kbHome, kbRight, kbEnd, A}, "helloa", 6},
      {"abcde", {kbEnd, X, X}, "abcdex", 6},  // maximum length 6
      {"hello", {kbCtrlY}, "", 0},
      {"hello", {kbCtrlS, kbCtrlS, kbCtrlG}, "helo", 3},  // the WordStar keys
  };
  Open(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Overwrite mode outlives the case that turned it on and would spoil the next ones.
    line->SetState(sfCursorIns, false);
    SetText(c.start);
    Type(c.keys);
    EXPECT_EQ(line->data, c.text);
    EXPECT_EQ(line->curPos, c.cursor);
  }
}

TEST_F(InputLineTest, ShiftWithCursorKeysSelects) {
  Open(10);
  SetText("abcdef");
  // The plain keys drop the selection made by SetText and leave the cursor at 1, the anchor for
  // what follows.
  Type({kbHome, kbRight});
  auto shifted = [&](uint16_t k) {
    TEvent e = TEvent::Key(k, kbLeftShift);
    dialog->HandleEvent(e);
  };
  shifted(kbRight);
  shifted(kbRight);
  EXPECT_EQ(line->selStart, 1);
  EXPECT_EQ(line->selEnd, 3);
  shifted(kbHome);  // stretches back over the anchor
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 1);
  Type({X});
  EXPECT_EQ(line->data, "xbcdef");
}

TEST_F(InputLineTest, ScrollsWithArrowsAtTheEnds) {
  Open(20);
  SetText("");
  // The cursor after 12 characters in a width of 10 needs firstPos 12 - 10 + 2 = 4, so 4 to b show
  // in columns 1 to 8.
  Type({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b'});
  app.Flush();
  // 12 characters in 8 columns: the last ones show, an arrow to the left.
  EXPECT_EQ(app.Row(3).substr(2, 10),
            "\x11"
            "456789ab ");
  EXPECT_EQ(terminal.CursorX(), 11);  // after the last character
  Type({kbHome});
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 10), " 01234567\x10");
  EXPECT_EQ(terminal.CursorX(), 3);
  EXPECT_EQ(app.Attr(11, 3), 0x1A);  // arrow colour
}

TEST_F(InputLineTest, TabbingInSelectsAllAndRecordIsLengthAndText) {
  Open(6);
  SetText("abcdefgh");  // longer than the maximum: cut
  EXPECT_EQ(line->data, "abcdef");
  // The first Tab goes to the second line, the next one comes back, which selects the whole text.
  Type({kbTab, kbTab});
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 6);
  app.Flush();
  EXPECT_EQ(app.Attr(3, 3), 0x2F);  // selected text
  Type({kbEnd, kbBack, kbBack, kbBack, kbBack});
  uint8_t rec[8];
  // The record takes 7 of these 8 bytes; the last must still be EE, or GetData wrote too far.
  std::memset(rec, 0xEE, sizeof rec);
  ASSERT_EQ(line->DataSize(), 7u);
  line->GetData(rec);
  EXPECT_EQ(ToHex(std::string_view(reinterpret_cast<char*>(rec), 8)), "02 61 62 00 00 00 00 EE");
}

TEST_F(InputLineTest, FilterRefusesTypedCharacters) {
  Open(6, std::make_unique<TFilterValidator>("0123456789-"));
  SetText("");
  Type({'1', 'a', '2', ' ', '-', 0x8E});
  EXPECT_EQ(line->data, "12-");
  EXPECT_EQ(line->curPos, 3);
  SetText("12");
  // Typing first deletes the selected 12, so the refusal has to bring back both text and
  // selection.
  Type({'x'});  // a refused key keeps the selection and the text
  EXPECT_EQ(line->data, "12");
  EXPECT_EQ(line->selEnd, 2);
}

// An empty text has no character outside the filter's set and passes, but it is not an entry of
// the lookup list. Once the list is gone, even Bonn fails.
TEST(ValidatorTest, WholeTextChecks) {
  TFilterValidator digits("0123456789");
  auto towns = std::make_unique<TStringCollection>(4, 4);
  towns->Insert("Bonn");
  towns->Insert("K\x94ln");
  TStringLookupValidator lookup(std::move(towns));
  struct Case {
    TValidator* v;
    const char* text;
    bool valid;
  } cases[] = {
      {&digits, "0815", true}, {&digits, "08 15", false},  {&digits, "", true},
      {&lookup, "Bonn", true}, {&lookup, "K\x94ln", true}, {&lookup, "bonn", false},
      {&lookup, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v->IsValid(c.text), c.valid) << c.text;
  lookup.NewStringList(nullptr);
  EXPECT_FALSE(lookup.IsValid("Bonn"));
}

TEST_F(InputLineTest, LookupRefusesWholeTextOnOkAndKeepsDialogOpen) {
  auto towns = std::make_unique<TStringCollection>(4, 4);
  towns->Insert("Bonn");
  towns->Insert("Celle");
  // Two records of maxLen + 1 = 11 bytes, in the order the lines are inserted.
  uint8_t rec[11 + 11] = {};
  uint16_t result = 0;
  TDialog* d = nullptr;
  TInputLine* town = nullptr;
  app.Then([&] {
       auto dlg = std::make_unique<TDialog>(TRect(0, 0, 50, 10), "Town");
       town = dlg->Insert(std::make_unique<TInputLine>(
           TRect(2, 2, 20, 3), 10, std::make_unique<TStringLookupValidator>(std::move(towns))));
       dlg->Insert(std::make_unique<TInputLine>(TRect(2, 4, 20, 5), 10));
       dlg->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
       // The button, inserted last, is current at first; this moves on to the town line.
       dlg->SelectNext(false);
       d = dlg.get();
       result = app.ExecuteDialog(std::move(dlg), rec);
       app.Quit();
     })
      .Then([&] {
        // Tab leaves the town without a check; Enter presses the default button, whose cmOK asks
        // Valid and finds Kie missing from the list.
        for (uint16_t k :
             {uint16_t('K'), uint16_t('i'), uint16_t('e'), kbTab, uint16_t('z'), kbEnter})
          app.Key(k);
      })
      .Then([&] {
        bool shown = false;
        for (int y = 0; y < 25; ++y)
          shown = shown || app.Row(y).find("Input not in valid-list") != std::string::npos;
        EXPECT_TRUE(shown);
        app.Key(kbEnter);  // closes the error box
      })
      .Then([&] {
        EXPECT_EQ(TView::theTopView, d);  // still open
        EXPECT_EQ(d->current, town);      // the focus went back to the refused line
        // The returning focus selected Kie, so a single Backspace empties the line.
        for (uint16_t k : {kbBack, uint16_t('C'), uint16_t('e'), uint16_t('l'), uint16_t('l'),
                           uint16_t('e'), kbEnter})
          app.Key(k);
      });
  app.Run();
  EXPECT_EQ(result, cmOK);
  // The second record begins at byte 11: length 1 and the z typed before the refusal.
  EXPECT_EQ(ToHex(std::string_view(reinterpret_cast<char*>(rec), 13)),
            "05 43 65 6C 6C 65 00 00 00 00 00 01 7A");
}

TEST_F(InputLineTest, CancelNeedsNoValidText) {
  uint16_t result = 0;
  app.Then([&] {
       auto dlg = std::make_unique<TDialog>(TRect(0, 0, 50, 10), "");
       dlg->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10,
                                                std::make_unique<TFilterValidator>("x")));
       auto* l = static_cast<TInputLine*>(dlg->First());
       l->data = "not x";  // got there without typing
       result = app.ExecuteDialog(std::move(dlg), nullptr);
       app.Quit();
     })
      .Then([&] { app.Key(kbEsc); });
  app.Run();
  // Valid lets cmCancel through before it asks the validator about the text.
  EXPECT_EQ(result, cmCancel);
}

}  // namespace
