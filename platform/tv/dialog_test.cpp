/*
 * Plays keys and clicks into dialogs on an 80 by 25 headless terminal and checks the commands,
 * record bytes, focus and screen cells that come out. The scripted tests queue steps with Then and
 * play them with Run: the first step sits inside ExecuteDialog while the later ones press keys and
 * look at the open dialog. The other tests insert the dialog as a plain window, hand events to its
 * HandleEvent and fetch the button's answer from the queue with GetEvent.
 */
#include "platform/tv/dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/tv/button.h"
#include "platform/tv/check_boxes.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/test_bytes.h"

namespace {

constexpr uint16_t cmOther = 300;
constexpr uint16_t cmGuarded = 200;  // below 256, so it can be disabled

// Record of the dialog built by MakeForm, in insertion order.
struct FormRec {
  // A length byte and up to 5 characters, matching the limit given to the input line. The struct
  // is made of byte arrays, so it has no padding and can be compared byte by byte.
  uint8_t name[6];
  uint8_t checks[2];
  uint8_t radio[2];
  // A reference to the caller's collection, followed by the 16-bit index of the focused item.
  uint8_t list[TListBoxRec::kSize];
};

// The order of the members matters: app is built from terminal, so terminal has to be declared
// first and is destroyed last. The town list belongs to the fixture and outlives the dialogs that
// show it.
struct DialogTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TStringCollection towns{5, 5};
  void SetUp() override {
    app.Init();
    for (const char* t : {"Aachen", "Bonn", "Celle", "Dessau"}) towns.Insert(t);
  }

  // The dialog sits at the desktop's top left: screen row = dialog row + 1.
  std::unique_ptr<TDialog> MakeForm() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 14), "Form");
    auto* name = d->Insert(std::make_unique<TInputLine>(TRect(12, 2, 20, 3), 5));
    // A label takes a pointer to the control it focuses, so that control must be inserted first.
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~N~ame", name));
    auto* checks = d->Insert(std::make_unique<TCheckBoxes>(
        TRect(12, 4, 30, 6), std::vector<std::string>{"~R~ed", "~G~reen", "~B~lue"}));
    d->Insert(std::make_unique<TLabel>(TRect(2, 4, 11, 5), "~C~olours", checks));
    d->Insert(std::make_unique<TRadioButtons>(
        TRect(32, 4, 50, 7), std::vector<std::string>{"~O~ne", "~T~wo", "Th~r~ee"}));
    // Comes before the list box, whose constructor needs the pointer.
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(30, 8, 31, 11)));
    d->Insert(std::make_unique<TListBox>(TRect(12, 8, 30, 11), 1, bar));
    d->Insert(std::make_unique<TButton>(TRect(34, 11, 44, 13), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(46, 11, 56, 13), "~O~ther", cmYes, bfNormal));
    // Makes the name line current, which is where the scripted tests start typing.
    d->SelectNext(false);
    return d;
  }
};

TEST_F(DialogTest, ConfirmedFormFillsRecordInInsertionOrder) {
  // The record goes in with "xyz" and the first town, so the values checked at the end can come
  // only from the keys.
  FormRec rec{};
  rec.name[0] = 3;
  std::memcpy(rec.name + 1, "xyz", 3);
  TListBoxRec::Set(rec.list, &towns, 0);
  uint16_t result = 0;
  // ExecuteDialog returns once the dialog has closed, so the following steps run while this one is
  // still waiting. Quit then lets Run come back.
  app.Then([&] {
       result = app.ExecuteDialog(MakeForm(), &rec);
       app.Quit();
     })
      .Then([&] {
        // Tabbed into, the whole text is selected: typing replaces it.
        for (uint16_t k : {uint16_t('a'), uint16_t('b'), kbTab, uint16_t(' '), kbDown,
                           uint16_t(' '), kbTab, kbDown, kbDown, kbTab, kbDown, kbDown})
          app.Key(k);
      })
      .Then([&] {
        // Dialog row 2 is screen row 3, and the line covers columns 12 to 19: one blank margin,
        // then the text.
        EXPECT_EQ(app.Row(3).substr(12, 8), " ab     ");
        // The focus is in the list box here, so Enter has to reach the default button from there.
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmOK);
  // Six bytes of name, two of check boxes, two of radio buttons. "ab" has length 2, and the old
  // "z" is cleared from the rest of the field. Ticking Red and Green sets bits 0 and 1, which
  // makes 3; two steps down from One select button 2.
  EXPECT_EQ(ToHex(std::string_view(reinterpret_cast<char*>(&rec), 10)),
            "02 61 62 00 00 00 03 00 02 00");
  EXPECT_EQ(TListBoxRec::List(rec.list), &towns);  // the caller's list, not a copy
  // Two steps down from index 0 reach "Celle".
  EXPECT_EQ(TListBoxRec::Selection(rec.list), 2);
  EXPECT_EQ(ToHex(std::string_view(reinterpret_cast<char*>(rec.list) + sizeof(TCollectionBase*), 2)),
            "02 00");  // the focused index, little-endian after the reference
}

TEST_F(DialogTest, CancelLeavesWithoutAskingTheControls) {
  // A control that refuses every ending and notes what it was asked; it
  // lets itself be built (cmValid) so that the dialog runs at all.
  struct Refusing : TView {
    explicit Refusing(std::vector<uint16_t>& log) : TView(TRect(2, 2, 10, 3)), asked(log) {}
    bool Valid(uint16_t command) override {
      if (command == cmValid) return true;
      asked.push_back(command);
      return false;
    }
    // The log lives in the test, so it can still be read after ExecuteDialog has taken over the
    // dialog and the view.
    std::vector<uint16_t>& asked;
  };
  std::vector<uint16_t> asked;
  uint16_t result = 0;
  TDialog* d = nullptr;
  app.Then([&] {
       auto dlg = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "");
       dlg->Insert(std::make_unique<Refusing>(asked));
       dlg->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
       // The plain pointer has to be taken before the move leaves dlg empty. It is good only while
       // the dialog is open.
       d = dlg.get();
       result = app.ExecuteDialog(std::move(dlg), nullptr);
       app.Quit();
     })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        EXPECT_EQ(TView::theTopView, d);  // OK was refused: still open
        EXPECT_EQ(asked, (std::vector<uint16_t>{cmOK}));
        app.Key(kbEsc);
      });
  app.Run();
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(asked, (std::vector<uint16_t>{cmOK}));  // never asked about cmCancel
}

TEST_F(DialogTest, EscCancelsAndLeavesRecord) {
  FormRec rec{};
  TListBoxRec::Set(rec.list, &towns, 1);
  // Copied after Set, so the comparison covers the list reference and index too.
  FormRec before = rec;
  uint16_t result = 0;
  app.Then([&] {
       result = app.ExecuteDialog(MakeForm(), &rec);
       app.Quit();
     })
      .Then([&] {
        // Changes the name line first; a record written back on Esc would then differ.
        app.Key('q');
        app.Key(kbEsc);
      });
  app.Run();
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
  // Closing the dialog must not empty or shorten the caller's collection.
  EXPECT_EQ(towns.Count(), 4);
}

TEST_F(DialogTest, TabOrderAndLabelHotKeys) {
  TDialog* d = nullptr;
  app.Then([&] {
       auto form = MakeForm();
       d = form.get();
       app.ExecuteDialog(std::move(form), nullptr);
       app.Quit();
     })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 1);  // the name line (0 is the frame)
        // Column 4 of screen row 3 lies within the "Name" label, which covers columns 2 to 10 of
        // dialog row 2.
        EXPECT_EQ(app.Attr(4, 3), 0x7F);       // its label lit
        // Three Tabs go from 1 to 3, 5 and 7.
        app.Key(kbTab);
        app.Key(kbTab);
        app.Key(kbTab);
      })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 7);  // list box; labels and the bar are skipped
        EXPECT_EQ(app.Attr(4, 3), 0x70);
        // Two steps back go from 7 to 5 and 3.
        app.Key(kbShiftTab);
        app.Key(kbShiftTab);
      })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 3);  // check boxes
        // Alt+N focuses the name line through its label.
        app.Key(kbAltN);
      })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 1);
        // A plain "c" goes into the line that takes characters ...
        app.Key('c');
      })
      .Then([&] {
        EXPECT_EQ(static_cast<TInputLine*>(d->current)->data, "c");
        app.Key(kbTab);
        app.Key(kbTab);
        app.Key(kbTab);  // ... but where the list box has the focus, it is the label's.
        app.Key('c');
      })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 3);
        // Clicking a label focuses its view.
        app.Click(4, 3);
      })
      .Then([&] {
        EXPECT_EQ(d->IndexOf(d->current), 1);
        app.Key(kbEsc);
      });
  app.Run();
}

TEST_F(DialogTest, EnterPressesDefaultButtonOrTheFocusedOne) {
  uint16_t first = 0, second = 0;
  TDialog* d = nullptr;
  app.Then([&] {
       // Two dialogs run one after the other in this step: the first Enter closes the first one,
       // and the last step works on the second.
       first = app.ExecuteDialog(MakeForm(), nullptr);
       auto form = MakeForm();
       d = form.get();
       second = app.ExecuteDialog(std::move(form), nullptr);
       app.Quit();
     })
      .Then([&] { app.Key(kbEnter); })  // from the name line: the default button
      .Then([&] {
        // First() is the view inserted last, here the "Other" button.
        d->First()->Focus();  // the "Other" button takes over the default role
        app.Flush();
        // Column 49 is on "Other" (columns 46 to 55) and column 38 on "OK" (34 to 43); dialog row
        // 11 is screen row 12.
        EXPECT_EQ(app.Attr(49, 12), 0x2F);  // focused
        EXPECT_EQ(app.Attr(38, 12), 0x20);  // the default button lost its role
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(first, cmOK);
  EXPECT_EQ(second, cmYes);
}

TEST_F(DialogTest, CmDefaultReachesOnlyTheDefaultButton) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "");
  auto* ok = d->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOther, bfDefault));
  auto* plain = d->Insert(std::make_unique<TButton>(TRect(14, 2, 24, 4), "~P~lain", 301, bfNormal));
  auto* line = d->Insert(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 10));
  (void)ok;
  (void)plain;
  TWindow* dlg = app.InsertWindow(std::move(d));
  // Keeps the focus off both buttons, so that the default role alone decides which one answers.
  line->Focus();
  TEvent e = TEvent::Command(cmDefault, nullptr, evBroadcast);
  dlg->HandleEvent(e);
  TEvent queued;
  // A pressed button queues its command instead of acting at once. The second GetEvent shows that
  // the plain button has queued nothing.
  app.GetEvent(queued);
  EXPECT_EQ(queued.what, evCommand);
  EXPECT_EQ(queued.message.command, cmOther);
  app.GetEvent(queued);
  EXPECT_NE(queued.what, evCommand);
}

TEST_F(DialogTest, ButtonHotKeysAndSpace) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "");
  auto* ok = d->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOther, bfDefault));
  auto* plain = d->Insert(std::make_unique<TButton>(TRect(14, 2, 24, 4), "~P~lain", 301, bfNormal));
  auto* line = d->Insert(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 10));
  TWindow* dlg = app.InsertWindow(std::move(d));
  struct Case {
    TView* focus;
    uint16_t key;
    uint16_t command;  // 0: none
  } cases[] = {
      {line, 'p', 0},       // the line takes the letter
      {line, kbAltP, 301},  // Alt+letter from anywhere
      {ok, 'p', 301},       // a button takes no letters: the hot key gets it
      {ok, 'P', 301},      {plain, ' ', 301}, {ok, ' ', cmOther},
  };
  // The cases share one dialog, so each sets its own focus before the key is sent.
  for (const Case& c : cases) {
    c.focus->Focus();
    TEvent e = TEvent::Key(c.key);
    dlg->HandleEvent(e);
    TEvent queued;
    app.GetEvent(queued);
    EXPECT_EQ(queued.what == evCommand ? queued.message.command : 0, c.command) << c.key;
  }
  // A single "p": the later letters went to the buttons and left no trace in the line.
  EXPECT_EQ(line->data, "p");
}

TEST_F(DialogTest, ButtonGreyedAndInertWhileCommandDisabled) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "");
  auto* b = d->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~G~o", cmGuarded, bfDefault));
  d->Insert(std::make_unique<TInputLine>(TRect(2, 5, 20, 6), 10))->Focus();
  TWindow* dlg = app.InsertWindow(std::move(d));
  dlg->Last()->Focus();
  app.Flush();
  EXPECT_EQ(app.Attr(5, 3), 0x2B);  // default look
  TView::DisableCommand(cmGuarded);
  app.Idle();  // broadcasts the change of the command set
  EXPECT_TRUE(b->GetState(sfDisabled));
  EXPECT_EQ(app.Attr(5, 3), 0x78);
  for (TEvent e : {TEvent::Command(cmDefault, nullptr, evBroadcast), TEvent::Key(kbAltG)}) {
    dlg->HandleEvent(e);
  }
  // The click arrives as queued mouse events. No modal loop is running, so the test passes them to
  // the dialog itself, and none of the four events fetched may be the disabled command.
  app.Click(5, 3);
  TEvent queued;
  for (int i = 0; i < 4; ++i) {
    app.GetEvent(queued);
    if (queued.what & evMouse) dlg->HandleEvent(queued);
    EXPECT_FALSE(queued.what == evCommand && queued.message.command == cmGuarded);
  }
  // The command set belongs to TView and not to this dialog, so enabling the command again also
  // restores it for other tests.
  TView::EnableCommand(cmGuarded);
  app.Idle();
  EXPECT_FALSE(b->GetState(sfDisabled));
  // The same key that was ignored above now queues the command.
  TEvent alt = TEvent::Key(kbAltG);
  dlg->HandleEvent(alt);
  app.GetEvent(queued);
  EXPECT_EQ(queued.message.command, cmGuarded);
}

TEST_F(DialogTest, DrawsButtonWithShadowAndCentresWhenAsked) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Box");
  d->options |= ofCentered;
  d->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "O~K~", cmOK, bfNormal));
  d->Insert(std::make_unique<TStaticText>(TRect(2, 5, 28, 6), "\x03Mitte"));
  TWindow* dlg = app.InsertWindow(std::move(d));
  app.Flush();
  // Centred across 80 columns: (80 - 30) / 2 = 25.
  EXPECT_EQ(dlg->origin, (TPoint{25, 7}));
  // Screen position of the dialog's corner: the desktop starts on screen row 1, so origin row 7 is
  // screen row 8.
  int x = 25, y = 8;
  // The half blocks of code page 437 form the shadow: DC at the right of the face, DF in the row
  // below, shifted one column in.
  EXPECT_EQ(app.Row(y + 2).substr(x + 2, 10), "    OK   \xDC");
  EXPECT_EQ(app.Row(y + 3).substr(x + 2, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  // The face starts at column 2 and K is its sixth cell, hence 2 + 5 = 7.
  EXPECT_EQ(app.Attr(x + 7, y + 2), 0x2E);  // hot key
  // The leading \x03 centres the line and is not drawn: (26 - 5) / 2 gives 10 blanks on the left
  // and leaves 11 on the right.
  EXPECT_EQ(app.Row(y + 5).substr(x + 2, 26), "          Mitte           ");
}

}  // namespace
