/*
 * Checks the order of the collection, with and without duplicates, through its insertions and its
 * comparison.
 */
#include "common/named_value.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedValueCollectionTest, EqualNamesGoBeforeTheirEquals) {
  TNamedValueCollection c(10, 10);
  c.Duplicates = true;
  // The second "400" goes in front of the first, so the values 3 and 1 come out as 1 and 3.
  c.Insert("400", 3);
  c.Insert("380", 2);
  c.Insert("400", 1);
  ASSERT_EQ(c.Count(), 3);
  const std::pair<const char*, int32_t> expected[] = {{"380", 2}, {"400", 1}, {"400", 3}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.At(i)->name, expected[i].first);
    EXPECT_EQ(c.At(i)->value, expected[i].second);
  }
}

TEST(NamedValueCollectionTest, ByteOrderWithPrefixesAndTheEmptyNameFirst) {
  TNamedValueCollection c(10, 10);
  // The literal is split because the hex escape would otherwise take in the B, A and C that
  // follow.
  for (const char* n : {"\x9A" "BACH", "ZELL", "", "ULM", "ULMEN"}) c.Insert(n, 0);
  const char* expected[] = {"", "ULM", "ULMEN", "ZELL", "\x9A" "BACH"};
  ASSERT_EQ(c.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.GetText(i), expected[i]);
  // Without duplicates an equal name is refused.
  EXPECT_FALSE(c.Insert("ULM", 1));
  EXPECT_EQ(c.Compare("A", "B"), -1);
  EXPECT_EQ(c.Compare("B", "A"), 1);
  EXPECT_EQ(c.Compare("A", "A"), 0);
}

}  // namespace
