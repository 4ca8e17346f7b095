#include "common/keep_focus_list_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/store_test_support.h"
#include "platform/tv/collection.h"
#include "platform/tv/group.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/stream.h"
#include "platform/tv/stream_registration.h"

namespace {

std::unique_ptr<TStringCollection> List(const std::vector<std::string>& items) {
  auto c = std::make_unique<TStringCollection>(5, 5);
  for (const auto& s : items) c->Insert(s);
  return c;
}

TEST(KeepFocusListBoxTest, NewListKeepsTheFocusedText) {
  const struct {
    std::vector<std::string> before;
    int focused;
    std::vector<std::string> after;
    int expected;
  } cases[] = {
      {{"BONN", "KIEL", "ULM"}, 1, {"AACHEN", "BONN", "KIEL", "ULM"}, 2},  // moved down
      {{"BONN", "KIEL", "ULM"}, 1, {"KIEL", "ULM"}, 0},                    // to the first place
      {{"BONN", "KIEL", "ULM"}, 1, {"BONN", "ULM", "XANTEN"}, 1},          // gone: same index
      {{"BONN", "KIEL", "ULM"}, 2, {"BONN"}, 0},                           // gone: new last
      {{"BONN", "KIEL", "ULM"}, 2, {}, 0},
  };
  for (const auto& c : cases) {
    TKeepFocusListBox box(TRect(0, 0, 20, 5), 1, nullptr);
    box.NewList(List(c.before));
    box.FocusItem(c.focused);
    box.NewList(List(c.after));
    EXPECT_EQ(box.range, static_cast<int>(c.after.size()));
    EXPECT_EQ(box.focused, c.expected) << c.before[c.focused] << " in " << c.after.size();
  }
}

// In a group, so that the link to its scroll bar is written as the bar's
// place among the group's subviews.
TEST(KeepFocusListBoxTest, StreamFormIsTheListBoxsWithItsListAndScrollBar) {
  RegisterCollections();
  RegisterViews();
  RegisterKeepFocusListBox();
  TGroup g(TRect(0, 0, 40, 15));
  TScrollBar* bar = g.Insert(std::make_unique<TScrollBar>(TRect(35, 3, 36, 13)));
  auto* box = g.Insert(std::make_unique<TKeepFocusListBox>(TRect(3, 3, 35, 13), 1, bar));
  box->NewList(List({"BONN", "KIEL"}));
  box->FocusItem(1);
  TMemoryStream s;
  s.Put(&g);
  ASSERT_EQ(s.Status, stOk);
  // The group's type, view and count; then the list box, in front.
  const std::string bytes = s.Bytes();
  const size_t at = 2 + 22 + 2;
  EXPECT_EQ(bytes.substr(at, 2), store_test::Hex("4A 06"));  // type 1610
  EXPECT_EQ(bytes.substr(at + 24, 12),
            store_test::Hex("00 00 02 00"                 // no h bar; the v bar, second view
                            "01 00 00 00 01 00 02 00"));  // columns, top, focused, range
  EXPECT_EQ(bytes.substr(at + 36, 2), store_test::Hex("33 00"));  // a string collection

  TMemoryStream in(bytes);
  auto back = in.GetAs<TGroup>();
  ASSERT_TRUE(back);
  EXPECT_EQ(in.Status, stOk);
  auto* backBox = dynamic_cast<TKeepFocusListBox*>(back->First());
  ASSERT_TRUE(backBox);
  EXPECT_EQ(backBox->vScrollBar, back->Last());
  EXPECT_EQ(backBox->hScrollBar, nullptr);
  EXPECT_EQ(backBox->range, 2);
  EXPECT_EQ(backBox->focused, 1);
  EXPECT_EQ(backBox->GetText(1, 255), "KIEL");
  EXPECT_EQ(backBox->size.x, 32);
}

// The list read decides the range; the focus and the top item stay on it.
TEST(KeepFocusListBoxTest, StoredPositionsBeyondTheListAreBroughtBack) {
  RegisterCollections();
  RegisterKeepFocusListBox();
  TKeepFocusListBox box(TRect(0, 0, 20, 5), 1, nullptr);
  box.NewList(List({"BONN", "KIEL", "ULM"}));
  TMemoryStream s;
  s.Put(&box);
  const std::string good = s.Bytes();
  // Top, focused and range are the 16-bit words at 30, 32 and 34.
  const struct {
    const char* what;
    std::string positions;
    int top, focused;
  } cases[] = {
      {"as stored", store_test::Hex("0100 0200 0300"), 1, 2},
      {"range beyond the list", store_test::Hex("0000 0100 0900"), 0, 1},
      {"focus beyond the list", store_test::Hex("0000 0700 0300"), 0, 2},
      {"negative focus and top", store_test::Hex("FEFF FFFF 0300"), 0, 0},
      {"top beyond the list", store_test::Hex("0900 0000 0300"), 2, 0},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    bytes.replace(30, 6, c.positions);
    TMemoryStream in(bytes);
    auto back = in.GetAs<TKeepFocusListBox>();
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(in.Status, stOk) << c.what;
    EXPECT_EQ(back->range, 3) << c.what;
    EXPECT_EQ(back->focused, c.focused) << c.what;
    EXPECT_EQ(back->topItem, c.top) << c.what;
  }
}

}  // namespace
