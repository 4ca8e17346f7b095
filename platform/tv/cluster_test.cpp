#include <gtest/gtest.h>

#include "platform/tv/check_boxes.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scripted_app.h"

namespace {

struct ClusterTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TWindow* dialog = nullptr;
  TInputLine* line = nullptr;
  void SetUp() override {
    app.Init();
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 12), "");
    line = d->Insert(std::make_unique<TInputLine>(TRect(2, 8, 20, 9), 10));
    dialog = app.InsertWindow(std::move(d));
  }
  // Clusters start at dialog column 2, row 2: screen column 2, row 3.
  template <class T>
  T* Add(int rows, std::vector<std::string> items) {
    auto* c = static_cast<TGroup*>(dialog)->Insert(
        std::make_unique<T>(TRect(2, 2, 50, 2 + rows), std::move(items)));
    return c;
  }
  void Key(uint16_t k) {
    TEvent e = TEvent::Key(k);
    dialog->HandleEvent(e);
  }
  void Click(int x, int y) {
    app.Click(x, y);
    TEvent e;
    for (int i = 0; i < 2; ++i) {
      app.GetEvent(e);
      if (e.what == evMouseDown) dialog->HandleEvent(e);
    }
  }
  uint16_t Data(TCluster* c) {
    uint8_t rec[2];
    c->GetData(rec);
    return static_cast<uint16_t>(rec[0] | rec[1] << 8);
  }
};

TEST_F(ClusterTest, MoreItemsThanRowsMakeColumns) {
  auto* c = Add<TCheckBoxes>(2, {"~A~lpha", "~B~eta", "~G~amma", "~D~elta", "~E~ps"});
  uint8_t rec[2] = {0x05, 0x00};  // Alpha and Gamma
  c->SetData(rec);
  c->Focus();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 30), " [X] Alpha  [X] Gamma  [ ] Eps");
  EXPECT_EQ(app.Row(4).substr(2, 22), " [ ] Beta   [ ] Delta ");
  EXPECT_EQ(app.Attr(3, 3), 0x3F);  // focused item
  EXPECT_EQ(app.Attr(13, 3), 0x30);
  EXPECT_EQ(app.Attr(7, 3), 0x3E);  // hot key of the focused item
  EXPECT_EQ(terminal.CursorX(), 4);
  // Right moves a column, wrapping to the next row.
  Key(kbRight);
  EXPECT_EQ(c->sel, 2);
  Key(kbRight);
  Key(kbRight);
  EXPECT_EQ(c->sel, 1);
  Key(kbLeft);  // back the way it came
  EXPECT_EQ(c->sel, 4);
  Click(14, 4);  // Delta
  EXPECT_EQ(c->sel, 3);
  EXPECT_EQ(Data(c), 0x000D);
}

// Stored clusters come in any shape: one without rows draws nothing (and
// divides by nothing), and columns beyond the view's width are not drawn,
// however many items follow them.
TEST_F(ClusterTest, ClustersOfAnyShapeDraw) {
  auto* flat = static_cast<TGroup*>(dialog)->Insert(
      std::make_unique<TRadioButtons>(TRect(2, 2, 50, 2), std::vector<std::string>{"~A~", "~B~"}));
  flat->Focus();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 10), std::string(10, ' '));

  std::vector<std::string> many(3000, "Posten");
  many[0] = "Erster";
  auto* wide = Add<TCheckBoxes>(1, std::move(many));
  wide->Focus();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 48), " [ ] Erster  [ ] Posten  [ ] Posten  [ ] Posten ");

  // Far taller than the screen: the rows that show are drawn where they are.
  auto* tall = Add<TCheckBoxes>(30000, {"~O~ben", "~U~nten"});
  tall->Focus();
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 10), " [ ] Oben ");
  EXPECT_EQ(app.Row(4).substr(2, 11), " [ ] Unten ");
  EXPECT_EQ(app.Row(5).substr(2, 10), std::string(10, ' '));
}

TEST_F(ClusterTest, CheckBoxesToggleBySpaceAndHotKeys) {
  std::vector<std::string> items;
  for (int i = 0; i < 10; ++i) items.push_back(std::string("Item ~") + char('0' + i) + "~");
  auto* c = Add<TCheckBoxes>(5, items);
  c->Focus();
  Key(' ');
  EXPECT_EQ(Data(c), 0x0001);
  Key('9');  // plain key while the cluster has the focus
  EXPECT_EQ(Data(c), 0x0201);
  EXPECT_EQ(c->sel, 9);
  line->Focus();
  Key('8');  // the line takes it
  EXPECT_EQ(line->data, "8");
  Key(kbAlt8);  // Alt reaches the cluster from anywhere
  EXPECT_EQ(Data(c), 0x0301);
  EXPECT_TRUE(c->GetState(sfFocused));
  Key(kbAlt9);
  EXPECT_EQ(Data(c), 0x0101);
}

TEST_F(ClusterTest, RadioButtonsSkipItemsOutsideTheEnableMask) {
  auto* r = Add<TRadioButtons>(4, {"~N~orth", "~E~ast", "~S~outh", "~W~est"});
  r->SetButtonState(0x6, false);  // East and South
  r->Focus();
  app.Flush();
  EXPECT_EQ(app.Row(4).substr(2, 10), " ( ) East ");
  EXPECT_EQ(app.Attr(8, 4), 0x38);  // greyed
  EXPECT_EQ(app.Row(3).substr(2, 11), " (\x07) North ");
  Key(kbDown);
  EXPECT_EQ(r->sel, 3);
  EXPECT_EQ(Data(r), 3);  // radio buttons follow the cursor
  Key(kbUp);
  EXPECT_EQ(r->sel, 0);
  Key('s');
  Key(kbAltE);
  Click(5, 5);  // South
  EXPECT_EQ(Data(r), 0);
  EXPECT_EQ(r->sel, 0);
  Key('w');
  EXPECT_EQ(Data(r), 3);
  // With every item disabled the cluster cannot be focused any more.
  r->SetButtonState(0xF, false);
  EXPECT_FALSE(r->options & ofSelectable);
}

TEST_F(ClusterTest, RadioSetDataMovesSelection) {
  auto* r = Add<TRadioButtons>(3, {"~O~ne", "~T~wo", "Th~r~ee"});
  uint8_t rec[2] = {2, 0};
  r->SetData(rec);
  EXPECT_EQ(r->sel, 2);
  app.Flush();
  EXPECT_EQ(app.Row(5).substr(2, 4), " (\x07)");
}

}  // namespace
