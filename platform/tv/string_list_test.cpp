/*
 * Checks string lists from both sides: the bytes TStrListMaker writes, and what TStringList finds
 * in good and in damaged bytes. Most tests work on a TMemoryStream that is loaded through Load and
 * has to stay alive while the list is queried, because Get goes back to the stream for each text.
 * The last test does the same through a resource file.
 */
#include "platform/tv/string_list.h"

#include <gtest/gtest.h>

#include "platform/tv/resource_file.h"
#include "platform/tv/test_bytes.h"

namespace {

void RegisterTestTypes() {
  static bool done = [] {
    RegisterStringLists();
    return true;
  }();
  (void)done;
}

// Keys 1, 2, 3 and 10: two index entries.
const char* const kSmallList =
    "34 00"                                   // type 52
    "0A 00  01 41  02 42 43  01 44  02 45 46"  // 10 bytes of strings
    "02 00  01 00 03 00 00 00  0A 00 01 00 07 00";

// Rewinds first, since a Put just before leaves the position behind the written list. The result
// keeps a pointer to s, so s must outlive it.
std::unique_ptr<TStringList> Load(TMemoryStream& s) {
  s.Seek(0);
  return s.GetAs<TStringList>();
}

TEST(StringListTest, MakerWritesTheLayout) {
  RegisterTestTypes();
  TStrListMaker maker;
  EXPECT_TRUE(maker.Put(1, "A"));
  EXPECT_TRUE(maker.Put(2, "BC"));
  EXPECT_TRUE(maker.Put(3, "D"));
  EXPECT_TRUE(maker.Put(10, "EF"));
  TMemoryStream s;
  s.Put(&maker);
  // The second entry's offset is 7 because the strings of keys 1 to 3 take 2 + 3 + 2 bytes, length
  // bytes included.
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(Hex(kSmallList)));
}

TEST(StringListTest, LooksUpKeysAndGivesEmptyForMissingOnes) {
  RegisterTestTypes();
  TMemoryStream s(Hex(kSmallList));
  std::unique_ptr<TStringList> list = Load(s);
  ASSERT_NE(list, nullptr);
  struct Case {
    uint16_t key;
    // The missing keys lie just outside the two entries, 1 to 3 and 10, and at both ends of the
    // 16-bit range.
    const char* text;
  } cases[] = {{1, "A"}, {2, "BC"}, {3, "D"}, {10, "EF"}, {0, ""}, {4, ""}, {9, ""}, {65535, ""}};
  for (const Case& c : cases) EXPECT_EQ(list->Get(c.key), c.text) << c.key;
  EXPECT_EQ(s.Status, stOk);
}

TEST(StringListTest, IndexEntriesHoldAtMostSixteenConsecutiveKeys) {
  RegisterTestTypes();
  TStrListMaker maker;
  for (uint16_t k = 100; k < 118; ++k) maker.Put(k, std::to_string(k));
  maker.Put(200, "x");
  maker.Put(60000, "");
  maker.Put(60001, "OK");
  maker.Put(5, "before");  // out of order still works
  TMemoryStream s;
  s.Put(&maker);
  std::unique_ptr<TStringList> list = Load(s);
  ASSERT_NE(list, nullptr);
  struct Entry {
    // Each three-digit text takes 4 bytes, so 16 of them put the second entry at 64 and two more
    // put key 200 at 72. "x" takes 2 bytes, giving 74; the empty string and "OK" take 1 and 3,
    // giving 78.
    uint16_t key, count, offset;
  } expected[] = {{100, 16, 0}, {116, 2, 64}, {200, 1, 72}, {60000, 2, 74}, {5, 1, 78}};
  ASSERT_EQ(list->Index().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list->Index()[i].Key, expected[i].key) << i;
    EXPECT_EQ(list->Index()[i].Count, expected[i].count) << i;
    EXPECT_EQ(list->Index()[i].Offset, expected[i].offset) << i;
  }
  for (uint16_t k = 100; k < 118; ++k) EXPECT_EQ(list->Get(k), std::to_string(k));
  EXPECT_EQ(list->Get(118), "");
  EXPECT_EQ(list->Get(60001), "OK");
  EXPECT_EQ(list->Get(5), "before");
}

TEST(StringListTest, DamagedListsNeverReadOutsideTheStringBlock) {
  RegisterTestTypes();
  struct Case {
    const char* bytes;
    uint16_t key;
    int status;
  } cases[] = {
      // offset 0x20 beyond the 3-byte block
      {"34 00  03 00 02 41 42  01 00  01 00 01 00 20 00", 1, stOk},
      // length byte 9 runs into the index
      {"34 00  03 00 09 41 42  01 00  01 00 01 00 00 00", 1, stOk},
      // skipping along a damaged length
      {"34 00  03 00 FF 41 42  01 00  01 00 02 00 00 00", 2, stOk},
      // block size beyond the stream
      {"34 00  FF 00 02 41 42", 1, stReadError},
      // index count beyond the stream
      {"34 00  03 00 02 41 42  FF 7F  01 00 01 00", 1, stReadError},
  };
  for (const Case& c : cases) {
    TMemoryStream s(Hex(c.bytes));
    std::unique_ptr<TStringList> list = Load(s);
    // Checked before Get, so an error here comes from loading. In the first three cases the index
    // is sound and loading succeeds; the damage is only met by Get, which gives up without failing
    // the stream.
    EXPECT_EQ(s.Status, c.status) << c.bytes;
    // A failed load may give no list at all, and then there is nothing to ask.
    if (list) {
      EXPECT_EQ(list->Get(c.key), "") << c.bytes;
    }
  }
}

TEST(StringListTest, ReadsFromTheResourceFileStreamWhenAsked) {
  RegisterTestTypes();
  TResourceFile rf(std::make_unique<TMemoryStream>());
  TStrListMaker maker;
  maker.Put(60000, "  ~O~K  ");
  rf.Put(&maker, "STRINGS");
  rf.Flush();
  std::unique_ptr<TStringList> list = rf.GetAs<TStringList>("STRINGS");
  ASSERT_NE(list, nullptr);
  // Moves the position away from the list, which must not matter to Get.
  rf.Stream()->Seek(0);  // the list seeks for itself
  EXPECT_EQ(list->Get(60000), "  ~O~K  ");
}

}  // namespace
