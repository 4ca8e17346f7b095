/*
 * Checks views from single helpers up to whole screens: key codes and draw buffers as plain calls,
 * then a group's ownership and order, then palettes, clipping and the cursor under an application.
 * The last three share a fixture with an 80 by 25 headless terminal. Tests of drawn output change
 * views, call Flush and read the terminal back. Screen rows are one more than desktop rows because
 * of the menu bar.
 */
#include <gtest/gtest.h>

#include "platform/tv/background.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/scroller.h"
#include "platform/tv/window.h"

namespace {

TEST(KeyHelpers, ControlAndAltCodes) {
  struct {
    uint16_t in, out;
  } arrows[] = {{kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},  {kbCtrlX, kbDown},
                {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn}, {kbCtrlG, kbDel},  {kbBack, kbBack},
                {kbCtrlH, kbBack}, {kbF3, kbF3},      {0x1E61, 0x1E61}};
  for (auto c : arrows) EXPECT_EQ(CtrlToArrow(c.in), c.out) << std::hex << c.in;

  struct {
    char c;
    uint16_t code;
  } alts[] = {{'X', kbAltX}, {'x', kbAltX}, {'Q', kbAltQ}, {'M', kbAltM},
              {'1', kbAlt1}, {'0', kbAlt0}, {'-', kbAltMinus}};
  for (auto c : alts) {
    EXPECT_EQ(GetAltCode(c.c), c.code) << c.c;
    // The way back yields upper case, so 'x' goes to kbAltX and returns as 'X'.
    EXPECT_EQ(GetAltChar(c.code), c.c == 'x' ? 'X' : c.c);
  }
  EXPECT_EQ(GetAltCode('!'), 0);
  EXPECT_EQ(GetAltChar(kbF3), 0);
  EXPECT_EQ(GetAltChar(kbCtrlA), 0);  // has a character: not an Alt key
}

TEST(DrawBuffer, TildesSwitchColoursAndWritesClip) {
  TDrawBuffer b;
  b.MoveChar(0, '.', 0x07, 10);
  // The low byte 0x1F colours text outside the tildes, the high byte 0x4F text between them.
  // Tildes take no cell, so the string fills cells 1 to 3 and cell 4 keeps its dot.
  b.MoveCStr(1, "a~b~c", 0x4F1F);
  EXPECT_EQ(b.data[1].ch, 'a');
  EXPECT_EQ(b.data[1].attr, 0x1F);
  EXPECT_EQ(b.data[2].ch, 'b');
  EXPECT_EQ(b.data[2].attr, 0x4F);
  EXPECT_EQ(b.data[3].attr, 0x1F);
  EXPECT_EQ(b.data[4].ch, '.');
  b.MoveChar(5, 0, 0x70, 2);  // attribute only
  EXPECT_EQ(b.data[5].ch, '.');
  EXPECT_EQ(b.data[6].attr, 0x70);
  b.MoveStr(kMaxViewWidth - 2, "xyz", 0x07);  // no write past the end
  EXPECT_EQ(b.data[kMaxViewWidth - 1].ch, 'y');
  EXPECT_EQ(CStrLen("~F3~ Open"), 7);
}

TEST(Group, OwnershipOrderAndSafeIteration) {
  TGroup g(TRect(0, 0, 10, 10));
  TView* a = g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
  TView* b = g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
  TView* c = g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1)));
  EXPECT_EQ(g.First(), c);  // newest in front
  EXPECT_EQ(g.Last(), a);
  // Indexes count from the back, so the first view inserted is 0.
  EXPECT_EQ(g.At(0), a);
  EXPECT_EQ(g.IndexOf(b), 1);
  EXPECT_EQ(b->NextView(), a);
  EXPECT_EQ(b->PrevView(), c);
  a->PutInFrontOf(c);
  EXPECT_EQ(g.First(), a);

  std::vector<TView*> visited;
  g.ForEach([&](TView* p) {
    visited.push_back(p);
    // The order is now a, c, b, so b is deleted before the walk reaches it.
    if (p == a) g.Delete(b);  // removing a later view during the walk is safe
  });
  EXPECT_EQ(visited, (std::vector<TView*>{a, c}));

  // Remove hands ownership to the caller; back keeps c alive for the checks below.
  std::unique_ptr<TView> back = g.Remove(c);
  EXPECT_EQ(back.get(), c);
  EXPECT_EQ(c->owner, nullptr);
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.Remove(c), nullptr);  // not a subview any more
}

// The terminal must be declared before app, which is constructed with it.
struct ScreenTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  void SetUp() override { app.Init(); }
};

TEST_F(ScreenTest, ColoursMapThroughTheOwnersPalettes) {
  auto w = std::make_unique<TWindow>(TRect(0, 0, 20, 8), "W", 1);
  auto* s = w->Insert(std::make_unique<TScroller>(TRect(1, 1, 19, 7), nullptr, nullptr));
  TWindow* win = app.InsertWindow(std::move(w));
  // Each byte is mapped by itself: index 1 gives 0x1E and index 2 gives 0x71.
  EXPECT_EQ(s->GetColor(0x0201), 0x711E);  // blue window text and selection
  win->palette = wpCyanWindow;
  EXPECT_EQ(s->GetColor(1), 0x3E);
  win->palette = wpGrayWindow;
  EXPECT_EQ(s->GetColor(1), 0x70);
  EXPECT_EQ(s->GetColor(3), ErrorAttr);  // beyond the scroller's palette
  TProgram::appPalette = apMonochrome;
  EXPECT_EQ(app.deskTop->background->GetColor(1), 0x70);
  // appPalette is static, so it is put back for the tests that follow.
  TProgram::appPalette = apColor;
}

TEST_F(ScreenTest, ViewsBehindDoNotDrawOverViewsInFront) {
  struct Filler : TView {
    Filler(TRect r, char c) : TView(r), ch(c) {}
    void Draw() override {
      for (int y = 0; y < size.y; ++y) WriteChar(0, y, ch, 1, size.x);
    }
    char ch;
  };
  auto* back = app.deskTop->Insert(std::make_unique<Filler>(TRect(0, 0, 10, 5), 'b'));
  auto* front = app.deskTop->Insert(std::make_unique<Filler>(TRect(5, 2, 15, 7), 'f'));
  front->SetState(sfShadow, true);
  // Redrawn last, the back view would overwrite the front one if drawing were not clipped.
  back->DrawView();
  app.Flush();
  // Screen row 3 is desktop row 2, the front view's top row. The shadow starts one row lower, so
  // column 15 is still background here.
  EXPECT_EQ(app.Row(3).substr(0, 16), "bbbbbffffffffff\xB0");
  EXPECT_EQ(app.Attr(15, 4), ShadowAttr);  // shadow on the background
  // Hiding the front view uncovers what lay beneath.
  front->Hide();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(0, 16), "bbbbbbbbbb\xB0\xB0\xB0\xB0\xB0\xB0");
  EXPECT_NE(app.Attr(15, 4), ShadowAttr);
  front->Show();
  // While locked nothing reaches the screen; the unlock draws the group.
  app.deskTop->Lock();
  front->MoveTo(20, 2);
  app.Flush();
  EXPECT_EQ(app.Row(3)[21], '\xB0');
  app.deskTop->Unlock();
  app.Flush();
  EXPECT_EQ(app.Row(3)[21], 'f');
  EXPECT_EQ(app.Row(3)[6], 'b');
}

TEST_F(ScreenTest, HardwareCursorFollowsTheFocusedView) {
  auto w = std::make_unique<TWindow>(TRect(10, 5, 40, 15), "W", 1);
  auto field = std::make_unique<TView>(TRect(1, 1, 20, 2));
  field->options |= ofSelectable;
  TView* f = w->Insert(std::move(field));
  app.InsertWindow(std::move(w));
  f->SetCursor(3, 0);
  f->ShowCursor();
  app.Flush();
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.CursorX(), 14);  // desktop 10 + window 1 + 3
  EXPECT_EQ(terminal.CursorY(), 7);   // menu bar 1 + desktop 5 + window 1
  // A view in front that covers the cell hides the cursor.
  TView* cover = app.deskTop->Insert(std::make_unique<TView>(TRect(12, 5, 20, 8)));
  // The cover spans desktop columns 12 to 19 and rows 5 to 7, and the cursor is at (14, 6) there.
  app.Flush();
  EXPECT_FALSE(terminal.CursorVisible());
  // Deleted first, so that only HideCursor can account for the hidden cursor.
  app.deskTop->Delete(cover);
  f->HideCursor();
  app.Flush();
  EXPECT_FALSE(terminal.CursorVisible());
}

}  // namespace
