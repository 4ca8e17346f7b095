#include "common/keep_focus_list_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/store_test_support.h"
#include "platform/tv/collection.h"
#include "platform/tv/stream.h"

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

TEST(KeepFocusListBoxTest, StreamFormIsTheListBoxsWithItsList) {
  RegisterCollections();
  RegisterKeepFocusListBox();
  TKeepFocusListBox box(TRect(3, 3, 35, 13), 1, nullptr);
  box.NewList(List({"BONN", "KIEL"}));
  box.FocusItem(1);
  TMemoryStream s;
  s.Put(&box);
  const std::string bytes = s.Bytes();
  EXPECT_EQ(bytes.substr(0, 2), store_test::Hex("4A 06"));  // type 1610
  EXPECT_EQ(bytes.substr(24, 12), store_test::Hex(
                                      "00 00 00 00"           // no scroll bar links
                                      "01 00 00 00 01 00 02 00"));  // columns, top, focused, range
  EXPECT_EQ(bytes.substr(36, 2), store_test::Hex("33 00"));  // the list: a string collection

  TMemoryStream in(bytes);
  auto back = in.GetAs<TKeepFocusListBox>();
  ASSERT_TRUE(back);
  EXPECT_EQ(in.Status, stOk);
  EXPECT_EQ(back->range, 2);
  EXPECT_EQ(back->focused, 1);
  EXPECT_EQ(back->GetText(1, 255), "KIEL");
  EXPECT_EQ(back->size.x, 32);
}

}  // namespace
