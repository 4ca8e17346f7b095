/*
 * Drives a TListBox inside a real dialog on a headless terminal and checks focus, scrolling,
 * drawing, list ownership and the selection broadcast. Open builds the dialog with its bar and
 * box; Key hands events straight to the dialog, while Mouse first takes the scripted clicks from
 * the application. The checks read the views' fields directly or, after Flush, the characters and
 * attributes on the screen.
 */
#include "platform/tv/list_box.h"

#include <gtest/gtest.h>

#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/scroll_bar.h"

namespace {

// Counts the collections alive, to see who deletes them.
int alive = 0;
struct CountedList : TStringCollection {
  CountedList() : TStringCollection(10, 10) { ++alive; }
  ~CountedList() override { --alive; }
};

// Zero-padding gives names below 100 the same width and makes text order equal number order: "Item
// 02" sorts before "Item 10".
std::unique_ptr<CountedList> Numbers(int n) {
  auto list = std::make_unique<CountedList>();
  for (int i = 0; i < n; ++i)
    list->Insert("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return list;
}

struct ListBoxTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TWindow* dialog = nullptr;
  TScrollBar* bar = nullptr;
  TListBox* box = nullptr;
  void SetUp() override { app.Init(); }
  // Three rows at screen rows 3-5, columns 2-21; the bar in column 22, rows 3-7.
  void Open(int columns, TRect barBounds = TRect(22, 2, 23, 7)) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 9), "");
    // The bar goes in first because the list viewer's constructor already sets the steps of the
    // bar it is given. Ownership moves with the unique_ptr, so the fixture's pointers only
    // observe.
    bar = d->Insert(std::make_unique<TScrollBar>(barBounds));
    box = d->Insert(std::make_unique<TListBox>(TRect(2, 2, 22, 5), columns, bar));
    dialog = app.InsertWindow(std::move(d));
    box->Focus();
  }
  void Key(uint16_t k) {
    TEvent e = TEvent::Key(k);
    dialog->HandleEvent(e);
  }
  void Mouse() {
    TEvent e;
    for (int i = 0; i < 2; ++i) {
      app.GetEvent(e);
      if (e.what == evMouseDown) dialog->HandleEvent(e);
    }
  }
};

TEST_F(ListBoxTest, KeysAndBarMoveFocusAndScroll) {
  Open(1);
  auto list = Numbers(10);
  uint8_t rec[TListBoxRec::kSize];
  TListBoxRec::Set(rec, list.get(), 1);
  box->SetData(rec);
  EXPECT_EQ(box->focused, 1);
  EXPECT_EQ(bar->maxVal, 9);
  // With three rows, Down from 2 to 3 moves the top to 3 - 3 + 1 = 1, and PgDn goes from 3 to 6
  // with top 4. End stays within the visible page, so 6 remains 6; Down at 9 and Up at 0 show the
  // clamp.
  struct Step {
    uint16_t key;
    int focused, top;
  } steps[] = {
      {kbDown, 2, 0}, {kbDown, 3, 1}, {kbPgDn, 6, 4}, {kbEnd, 6, 4},      {kbCtrlPgDn, 9, 7},
      {kbDown, 9, 7}, {kbHome, 7, 7}, {kbPgUp, 4, 4}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(box->focused, s.focused) << s.key;
    EXPECT_EQ(box->topItem, s.top) << s.key;
    EXPECT_EQ(bar->value, s.focused);
  }
  // The bar's down arrow, clicked twice, then its page area.
  app.Click(22, 7);
  Mouse();
  app.Click(22, 7);
  Mouse();
  EXPECT_EQ(box->focused, 2);
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 21), " Item 00            \x1E");
  EXPECT_EQ(app.Row(5).substr(2, 9), " Item 02 ");
  EXPECT_EQ(app.Attr(4, 5), 0x2F);  // focused item
  EXPECT_EQ(app.Attr(4, 4), 0x30);
  // The page step is 2, one less than the rows, so the value goes from 2 to 4 and the top to 4 - 3
  // + 1 = 2.
  app.Click(22, 6);  // page down
  Mouse();
  EXPECT_EQ(box->focused, 4);
  EXPECT_EQ(box->topItem, 2);
  // A click on an item focuses it.
  app.Click(5, 3);
  Mouse();
  EXPECT_EQ(box->focused, 2);
  box->GetData(rec);
  EXPECT_EQ(TListBoxRec::List(rec), list.get());
  EXPECT_EQ(TListBoxRec::Selection(rec), 2);
}

TEST_F(ListBoxTest, ColumnsAndEmptyList) {
  Open(2, TRect(2, 5, 22, 6));
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 9), " <empty> ");
  box->NewList(Numbers(8));
  app.Flush();
  // Two columns of 10: the second column starts at 11.
  EXPECT_EQ(app.Row(3).substr(2, 20), " Item 00  \xB3 Item 03 ");
  Key(kbRight);
  EXPECT_EQ(box->focused, 3);
  // Item 6 lies past the page 0-5, so the top moves on by a whole column of three, to 3.
  Key(kbRight);
  EXPECT_EQ(box->focused, 6);
  EXPECT_EQ(box->topItem, 3);
  Key(kbLeft);
  EXPECT_EQ(box->focused, 3);
}

// A horizontal bar read back from a damaged desktop file may hold a value
// below its range; the items are then drawn from their first character.
TEST_F(ListBoxTest, ANegativeIndentDrawsFromTheStart) {
  Open(1);
  box->NewList(Numbers(3));
  auto* hbar = dialog->Insert(std::make_unique<TScrollBar>(TRect(2, 5, 22, 6)));
  box->hScrollBar = hbar;
  hbar->value = -7;
  box->DrawView();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 9), " Item 00 ");
}

TEST_F(ListBoxTest, OwnsOnlyListsHandedOver) {
  Open(1);
  auto borrowed = Numbers(3);
  uint8_t rec[TListBoxRec::kSize];
  TListBoxRec::Set(rec, borrowed.get(), 0);
  box->NewList(Numbers(4));
  EXPECT_EQ(alive, 2);
  box->SetData(rec);  // the handed-over list goes; the record's stays
  EXPECT_EQ(alive, 1);
  box->NewList(Numbers(2));
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(box->range, 2);
  box->NewList(nullptr);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(box->range, 0);
  box->SetData(rec);
  // The box dies holding the borrowed list, which must survive it.
  app.deskTop->Delete(dialog);
  EXPECT_EQ(alive, 1);
  borrowed.reset();
  EXPECT_EQ(alive, 0);
}

TEST_F(ListBoxTest, DoubleClickAndSpaceSelect) {
  Open(1);
  box->NewList(Numbers(3));
  struct Catcher : TView {
    Catcher() { eventMask = evBroadcast; }
    void HandleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmListItemSelected) ++selected;
    }
    int selected = 0;
  };
  auto* catcher = static_cast<TGroup*>(dialog)->Insert(std::make_unique<Catcher>());
  Key(kbDown);
  Key(' ');
  EXPECT_EQ(catcher->selected, 1);
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = {5, 5};
  e.mouse.buttons = mbLeftButton;
  // A double click returns before the viewer's drag loop, so no release has to be queued.
  e.mouse.doubleClick = true;
  dialog->HandleEvent(e);
  EXPECT_EQ(catcher->selected, 2);
  EXPECT_EQ(box->focused, 2);
}

}  // namespace
