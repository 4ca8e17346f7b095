/*
 * Exercises the collections through their public operations and through memory streams, whose
 * bytes are compared with hand-written hex. Tests that read objects back call RegisterTestTypes
 * first, because Get needs the type numbers to be registered. A small subclass keyed on the first
 * character makes items with equal keys distinguishable.
 */
#include "platform/tv/collection.h"

#include <gtest/gtest.h>

#include "platform/tv/test_byte_item.h"
#include "platform/tv/test_bytes.h"

namespace {

void RegisterTestTypes() {
  // The static initializer runs once per process, so several tests can call this without
  // registering a type twice.
  static bool done = [] {
    RegisterType(MakeStreamRec<TByteItem>(3924));
    RegisterCollections();
    return true;
  }();
  (void)done;
}

// Item i must exist, be non-nil and be a TByteItem: the cast is unchecked and At returns nullptr
// outside the range.
uint8_t ValueAt(const TCollection& c, int i) {
  return static_cast<const TByteItem*>(c.At(i))->Value;
}

// Sorted by the first byte only, so that equal keys can be told apart.
class TByFirstChar : public TSortedCollection<std::string, char> {
 public:
  TByFirstChar() : TSortedCollection(4, 4) {}
  // The key is a reference into the item itself, so it is valid only as long as the string is.
  const char& KeyOf(const std::string& item) const override { return item[0]; }
  int Compare(const char& a, const char& b) const override { return a - b; }

 protected:
  ItemPtr GetItem(TStream& s) override { return std::make_unique<std::string>(s.ReadStr()); }
  void PutItem(TStream& s, const std::string* item) const override { s.WriteStr(*item); }
};

TEST(CollectionTest, OperationsKeepOrderAndOwnership) {
  TCollection c(2, 3);
  for (uint8_t v : {1, 2, 3}) c.Insert(std::make_unique<TByteItem>(v));
  EXPECT_EQ(c.Count(), 3);
  // The third insert finds Count equal to Limit at 2, so the limit becomes 2 + 3 = 5.
  EXPECT_EQ(c.Limit(), 5);  // grown by one delta
  EXPECT_TRUE(c.AtInsert(0, std::make_unique<TByteItem>(0)));
  EXPECT_FALSE(c.AtInsert(9, std::make_unique<TByteItem>(9)));
  EXPECT_EQ(c.At(9), nullptr);

  TObject* two = c.At(2);
  EXPECT_EQ(c.IndexOf(two), 2);
  // The items are now 0, 1, 2, 3. Delete hands over ownership, and holding the object in taken
  // keeps the pointer two valid for the checks below.
  std::unique_ptr<TObject> taken = c.Delete(two);
  EXPECT_EQ(taken.get(), two);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.IndexOf(two), -1);

  // The slot becomes nil but still counts, so Count stays 3 until Pack drops it.
  std::unique_ptr<TObject> old = c.AtPut(1, nullptr);
  EXPECT_EQ(static_cast<TByteItem*>(old.get())->Value, 1);
  c.Pack();
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(ValueAt(c, 0), 0);
  EXPECT_EQ(ValueAt(c, 1), 3);
  EXPECT_EQ(c.Limit(), 5);  // packing never lowers the limit

  auto isThree = [](const TObject* o) { return static_cast<const TByteItem*>(o)->Value == 3; };
  EXPECT_EQ(c.FirstThat(isThree), c.At(1));
  EXPECT_EQ(c.LastThat([](const TObject*) { return false; }), nullptr);
  int sum = 0;
  c.ForEach([&](TObject* o) { sum += static_cast<TByteItem*>(o)->Value; });
  EXPECT_EQ(sum, 3);

  c.SetLimit(0);
  EXPECT_EQ(c.Limit(), 2);  // never below the count
  std::vector<std::unique_ptr<TObject>> all = c.DeleteAll();
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(c.Count(), 0);
}

TEST(CollectionTest, ZeroDeltaStopsGrowingAtTheLimit) {
  TCollection c(1, 0);
  EXPECT_TRUE(c.Insert(std::make_unique<TByteItem>(1)));
  // Growing by a delta of 0 leaves Count equal to Limit, so AtInsert refuses the item and destroys
  // it.
  EXPECT_FALSE(c.Insert(std::make_unique<TByteItem>(2)));
  EXPECT_EQ(c.Count(), 1);
}

TEST(CollectionTest, StreamFormOfThePlainCollection) {
  RegisterTestTypes();
  TCollection c(3, 5);
  c.Insert(std::make_unique<TByteItem>(0xAA));
  c.Insert(nullptr);
  TMemoryStream s;
  s.Put(&c);
  // Type 50, then count 2, limit 3 and delta 5 as low-byte-first words; type 3924 (0x0F54) with
  // its value byte; and a zero type word for the nil item.
  const std::string expected = Hex("32 00  02 00 03 00 05 00  54 0F AA  00 00");
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(expected));

  s.Seek(0);
  std::unique_ptr<TCollection> back = s.GetAs<TCollection>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Count(), 2);
  EXPECT_EQ(back->Limit(), 3);
  EXPECT_EQ(back->Delta(), 5);
  EXPECT_EQ(ValueAt(*back, 0), 0xAA);
  EXPECT_EQ(back->At(1), nullptr);
  TMemoryStream again;
  again.Put(back.get());
  EXPECT_EQ(ToHex(again.Bytes()), ToHex(expected));
}

TEST(CollectionTest, DamagedCountsGiveReadErrorsAndEmptyCollections) {
  RegisterTestTypes();
  // In the second case the count of 3 exceeds the 2 bytes left, so Load fails before it reads a
  // string.
  struct Case {
    const char* bytes;
    int status;
  } cases[] = {
      {"32 00  FF 7F FF 7F 05 00  54 0F AA", stReadError},  // count beyond the bytes
      {"33 00  03 00 00 00 05 00  01 41", stReadError},      // strings cut short
      {"32 00  01 00 01 00 00 00  99 99", stGetError},       // item of unknown type
  };
  for (const Case& c : cases) {
    TMemoryStream s(Hex(c.bytes));
    EXPECT_EQ(s.Get(), nullptr) << c.bytes;
    EXPECT_EQ(s.Status, c.status) << c.bytes;
  }
  // A limit below the count is raised to it, so the items fit.
  TMemoryStream s(Hex("33 00  02 00 00 00 05 00  01 41 01 42  00"));
  std::unique_ptr<TStringCollection> strings = s.GetAs<TStringCollection>();
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->Limit(), 2);
  EXPECT_EQ(strings->GetText(1), "B");
}

TEST(CollectionTest, StringCollectionsInByteOrderWithTheirStreamForms) {
  RegisterTestTypes();
  TStringCollection names(2, 5);
  // The literal is split after \x8E because the hex escape would otherwise take the A as another
  // digit.
  for (const char* s : {"ZELL", "\x8E" "A", "ZE", "A", "ZE"}) names.Insert(std::string(s));
  ASSERT_EQ(names.Count(), 4);  // the second ZE is refused
  const char* order[] = {"A", "ZE", "ZELL", "\x8E" "A"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(names.GetText(i), order[i]);
  int index = -1;
  EXPECT_TRUE(names.Search("ZELL", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(names.Search("ZF", index));
  // F sorts after the E of ZELL but below the unsigned byte 8E, so ZF would go in at 3.
  EXPECT_EQ(index, 3);

  TMemoryStream s;
  s.Put(&names);
  // The limit of 7 comes from one growth, 2 + 5, and the last byte is Duplicates.
  EXPECT_EQ(ToHex(s.Bytes()),
            ToHex(Hex("33 00  04 00 07 00 05 00  01 41  02 5A 45  04 5A 45 4C 4C  02 8E 41  00")));

  TStrCollection texts(1, 1);
  texts.Insert(std::string("b"));
  texts.Insert(std::string(""));
  TMemoryStream t;
  t.Put(&texts);
  // Each length word includes the terminating zero, so the empty text is stored as length 1 and a
  // single 00.
  EXPECT_EQ(ToHex(t.Bytes()), ToHex(Hex("45 00  02 00 02 00 01 00  01 00  02 62 00  00")));
  t.Seek(0);
  std::unique_ptr<TStrCollection> back = t.GetAs<TStrCollection>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetText(1), "b");
}

TEST(CollectionTest, DuplicatesGoBeforeTheirEqualKeys) {
  TByFirstChar c;
  c.Duplicates = true;
  for (const char* s : {"a1", "b1", "a2", "c1", "a3"}) c.Insert(std::make_unique<std::string>(s));
  std::string order;
  c.ForEach([&](std::string* s) { order += *s + " "; });
  // Search returns the first equal position, so a2 and then a3 each go in at index 0, ahead of the
  // older items.
  EXPECT_EQ(order, "a3 a2 a1 b1 c1 ");
  int index = -1;
  EXPECT_TRUE(c.Search('a', index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(c.IndexOf(c.At(2)), 2);  // finds the very item among equal keys

  c.Duplicates = false;
  EXPECT_FALSE(c.Insert(std::make_unique<std::string>("b2")));
  EXPECT_EQ(c.Count(), 5);
}

}  // namespace
