#include "platform/tv/resource_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/tv/test_byte_item.h"
#include "platform/tv/test_bytes.h"

namespace {

class TUnregistered : public TObject {};

void RegisterTestTypes() {
  static bool done = [] {
    // Stored as its type id 3200 (80 0C) and one byte.
    RegisterType(MakeStreamRec<TByteItem>(3200));
    RegisterCollections();
    return true;
  }();
  (void)done;
}

const std::string kAe = "\x8E";  // Ä in code page 437

// ZELL, Ä and ZE put in this order, then flushed.
const char* const kThreeKeys =
    "46 42 50 52  3E 00 00 00  15 00 00 00"  // FBPR, resource size 62, index at 21
    "80 0C 01  80 0C 02  80 0C 03"           // the objects at 12, 15, 18
    "03 00 08 00 08 00"                      // count 3, limit 8, delta 8
    "12 00 00 00 03 00 00 00 02 5A 45"       // ZE at 18
    "0C 00 00 00 03 00 00 00 04 5A 45 4C 4C" // ZELL at 12
    "0F 00 00 00 03 00 00 00 01 8E"          // Ä at 15
    "00"                                     // no duplicates
    "46 42 42 4C  46 00 00 00";              // FBBL, 62 + 8

std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
  return std::make_unique<TMemoryStream>(bytes);
}

std::string BytesOf(TResourceFile& rf) {
  return static_cast<TMemoryStream*>(rf.Stream())->Bytes();
}

uint8_t ValueOf(TResourceFile& rf, const std::string& key) {
  std::unique_ptr<TByteItem> item = rf.GetAs<TByteItem>(key);
  return item ? item->Value : 0;
}

TEST(ResourceFileTest, WritesTheLayoutByteForByte) {
  RegisterTestTypes();
  TResourceFile rf(std::make_unique<TMemoryStream>());
  TByteItem a(1), b(2), c(3);
  rf.Put(&a, "ZELL");
  rf.Put(&b, kAe);
  rf.Put(&c, "ZE");
  rf.Flush();
  EXPECT_EQ(ToHex(BytesOf(rf)), ToHex(Hex(kThreeKeys)));
  EXPECT_FALSE(rf.Modified());
}

TEST(ResourceFileTest, ReadsKeysInByteOrder) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  ASSERT_EQ(rf.Count(), 3);
  EXPECT_EQ(rf.KeyAt(0), "ZE");  // a prefix first
  EXPECT_EQ(rf.KeyAt(1), "ZELL");
  EXPECT_EQ(rf.KeyAt(2), kAe);   // after Z
  EXPECT_EQ(rf.KeyAt(3), "");
  EXPECT_EQ(ValueOf(rf, "ZE"), 3);
  EXPECT_EQ(ValueOf(rf, "ZELL"), 1);
  EXPECT_EQ(ValueOf(rf, kAe), 2);
  EXPECT_EQ(rf.Get("Z"), nullptr);
  EXPECT_EQ(rf.Stream()->Status, stOk);
}

// Nothing the header names is written over: the new object and the new
// index go behind the old index, and only the header changes in place.
TEST(ResourceFileTest, PutAppendsBehindTheOldIndexAndOnlyTheHeaderChanges) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  TByteItem nine(9);
  rf.Put(&nine, "ZE");
  EXPECT_EQ(rf.Count(), 3);
  EXPECT_EQ(BytesOf(rf).substr(12), Hex(kThreeKeys).substr(12) + Hex("80 0C 09"));
  rf.Flush();
  EXPECT_EQ(ToHex(BytesOf(rf)),
            ToHex(Hex("46 42 50 52  72 00 00 00  49 00 00 00") + Hex(kThreeKeys).substr(12) +
                  Hex("80 0C 09"
                      "03 00 08 00 08 00"
                      "46 00 00 00 03 00 00 00 02 5A 45"  // ZE at 70
                      "0C 00 00 00 03 00 00 00 04 5A 45 4C 4C"
                      "0F 00 00 00 03 00 00 00 01 8E"
                      "00  46 42 42 4C  7A 00 00 00")));
  EXPECT_EQ(ValueOf(rf, "ZE"), 9);
  EXPECT_EQ(rf.LiveSize(), 12 + 9 + 41 + 8);
  EXPECT_EQ(rf.DeadSize(), 3 + 41 + 8);  // the old ZE, the old index and trailer
}

TEST(ResourceFileTest, DeleteLeavesTheOldIndexAsDeadSpace) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  rf.Delete("ZELL");
  rf.Delete("NONE");
  rf.Flush();
  EXPECT_EQ(ToHex(BytesOf(rf)),
            ToHex(Hex("46 42 50 52  62 00 00 00  46 00 00 00") + Hex(kThreeKeys).substr(12) +
                  Hex("02 00 08 00 08 00"
                      "12 00 00 00 03 00 00 00 02 5A 45"
                      "0F 00 00 00 03 00 00 00 01 8E"
                      "00  46 42 42 4C  6A 00 00 00")));
  TResourceFile reread(StreamOf(BytesOf(rf)));
  EXPECT_EQ(reread.Count(), 2);
  EXPECT_EQ(ValueOf(reread, kAe), 2);
  EXPECT_EQ(reread.DeadSize(), 3 + 41 + 8);
}

// What a kill leaves behind: objects and part of an index that no header
// names. They are written over by the next change, never read.
TEST(ResourceFileTest, BytesBehindTheNamedIndexAreReused) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys) + Hex("80 0C 07  03 00 08")));
  EXPECT_EQ(rf.Count(), 3);
  TByteItem four(4);
  rf.Put(&four, "A");
  rf.Flush();
  const std::string bytes = BytesOf(rf);
  EXPECT_EQ(ToHex(bytes.substr(70, 3)), "80 0C 04");
  TResourceFile reread(StreamOf(bytes));
  EXPECT_EQ(reread.Count(), 4);
  EXPECT_EQ(ValueOf(reread, "A"), 4);
  EXPECT_EQ(ValueOf(reread, "ZELL"), 1);
}

TEST(ResourceFileTest, PackingKeepsLiveEntriesInKeyOrder) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  TByteItem nine(9);
  rf.Put(&nine, "ZE");
  rf.Delete("ZELL");
  std::unique_ptr<TStream> old = rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(rf.Modified());
  rf.Flush();
  EXPECT_EQ(ToHex(BytesOf(rf)),
            ToHex(Hex("46 42 50 52  2E 00 00 00  12 00 00 00"
                      "80 0C 09  80 0C 02"
                      "02 00 08 00 08 00"
                      "0C 00 00 00 03 00 00 00 02 5A 45"
                      "0F 00 00 00 03 00 00 00 01 8E"
                      "00  46 42 42 4C  36 00 00 00")));
}

TEST(ResourceFileTest, SwitchWithoutPackingCopiesEverythingBeforeTheIndex) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  rf.Delete("ZELL");
  rf.SwitchTo(std::make_unique<TMemoryStream>(), false);
  rf.Flush();
  std::string bytes = BytesOf(rf);
  EXPECT_EQ(bytes.substr(12, 9), Hex("80 0C 01  80 0C 02  80 0C 03"));
  TResourceFile reread(StreamOf(bytes));
  EXPECT_EQ(reread.Count(), 2);
  EXPECT_EQ(ValueOf(reread, "ZE"), 3);
}

TEST(ResourceFileTest, IndexLimitGrowsByDeltaAndSurvivesPacking) {
  RegisterTestTypes();
  TResourceFile rf(std::make_unique<TMemoryStream>());
  TByteItem item(0);
  for (char k = 'A'; k <= 'I'; ++k) rf.Put(&item, std::string(1, k));
  EXPECT_EQ(rf.Index().Limit(), 16);
  for (char k = 'A'; k <= 'H'; ++k) rf.Delete(std::string(1, k));
  rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
  rf.Flush();
  std::string bytes = BytesOf(rf);
  EXPECT_EQ(ToHex(bytes.substr(15, 6)), ToHex(Hex("01 00 10 00 08 00")));
}

TEST(ResourceFileTest, EmptyKeySortsFirstAndIsReplaced) {
  RegisterTestTypes();
  TResourceFile rf(std::make_unique<TMemoryStream>());
  TByteItem a(1), b(2);
  rf.Put(&a, "A");
  rf.Put(&a, "");
  rf.Put(&b, "");
  EXPECT_EQ(rf.Count(), 2);
  EXPECT_EQ(rf.KeyAt(0), "");
  EXPECT_EQ(ValueOf(rf, ""), 2);
}

TEST(ResourceFileTest, StoresWithoutHeaderAreEmpty) {
  RegisterTestTypes();
  struct {
    const char* bytes;
    TResourceStart start;
  } cases[] = {
      {"", TResourceStart::Nothing},
      // A new file killed before its first header: zeros, then objects.
      {"00 00 00 00 00 00 00 00 00 00 00 00  80 0C 01", TResourceStart::Nothing},
      {"46 42 50", TResourceStart::Foreign},
      {"4D 5A 00 00 00 00 00 00 00 00 00 00 00 00", TResourceStart::Foreign},
      {"46 42 50 58  3E 00 00 00  15 00 00 00  00 00", TResourceStart::Foreign},
  };
  for (const auto& c : cases) {
    TResourceFile rf(StreamOf(Hex(c.bytes)));
    EXPECT_EQ(rf.Count(), 0) << c.bytes;
    EXPECT_EQ(rf.Stream()->Status, stOk) << c.bytes;
    EXPECT_EQ(rf.Start(), c.start) << c.bytes;
  }
  // Nothing put, nothing written: the file stays as it was.
  {
    TResourceFile rf(std::make_unique<TMemoryStream>());
    rf.Delete("X");
    rf.Flush();
    EXPECT_EQ(rf.Stream()->GetSize(), 0);
  }
  // The first put writes the header over whatever was there.
  TResourceFile rf(StreamOf("junk that is no resource file"));
  TByteItem a(5);
  rf.Put(&a, "K");
  rf.Flush();
  TResourceFile reread(StreamOf(BytesOf(rf)));
  EXPECT_EQ(ValueOf(reread, "K"), 5);
}

TEST(ResourceFileTest, DamagedFilesGiveMissingEntriesOrAStatus) {
  RegisterTestTypes();
  // ZELL's entry moved to position 0x100, far past the end.
  std::string bytes = Hex(kThreeKeys);
  bytes[21 + 6 + 11] = 0x00;
  bytes[21 + 6 + 11 + 1] = 0x01;
  {
    TResourceFile rf(StreamOf(bytes));
    EXPECT_EQ(rf.Get("ZELL"), nullptr);
    EXPECT_EQ(ValueOf(rf, "ZE"), 3);
    EXPECT_EQ(rf.Stream()->Status, stOk);
    // Packing drops what could never be read instead of failing.
    rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
    EXPECT_EQ(rf.Count(), 2);
    EXPECT_EQ(rf.Stream()->Status, stOk);
  }
  struct Case {
    std::string bytes;
    int status;
  } cases[] = {
      {Hex("46 42 50 52  00 00 00 00  00 01 00 00"), stReadError},  // index past the end
      {Hex("46 42 50 52  00 00 00 00  04 00 00 00"), stReadError},  // index in the header
      {Hex(kThreeKeys).substr(0, 40), stReadError},                 // cut inside the index
      {Hex("46 42 50 52  00 00 00 00  0C 00 00 00  FF FF FF FF 08 00"), stReadError},
  };
  for (const Case& c : cases) {
    TResourceFile rf(StreamOf(c.bytes));
    EXPECT_EQ(rf.Stream()->Status, c.status) << ToHex(c.bytes);
    EXPECT_EQ(rf.Get("ZE"), nullptr);
  }
  // An object of an unregistered type under a key, and one cut by the end
  // of the stream: missing, and the sound entries stay usable.
  std::string unknown = Hex(kThreeKeys);
  unknown[18] = 0x77;
  TResourceFile rf(StreamOf(unknown));
  EXPECT_EQ(rf.Get("ZE"), nullptr);
  EXPECT_EQ(rf.Stream()->Status, stOk);
  EXPECT_EQ(ValueOf(rf, "ZELL"), 1);
  TByteItem put(9);
  rf.Put(&put, "NEU");
  rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
  rf.Flush();
  EXPECT_EQ(rf.Stream()->Status, stOk);
  EXPECT_EQ(ValueOf(rf, "NEU"), 9);
  EXPECT_EQ(ValueOf(rf, kAe), 2);

  // The index at 12, then A's object at 29: its type word is the last
  // thing in the stream.
  TResourceFile cut(StreamOf(Hex("46 42 50 52  00 00 00 00  0C 00 00 00"
                                 "01 00 08 00 08 00  1D 00 00 00 02 00 00 00 01 41 00  80 0C")));
  EXPECT_EQ(cut.Get("A"), nullptr);
  EXPECT_EQ(cut.Stream()->Status, stOk);

  // ZE's entry says 2 bytes, its object takes 3.
  std::string shorter = Hex(kThreeKeys);
  shorter[27 + 4] = 2;
  TResourceFile rf2(StreamOf(shorter));
  EXPECT_EQ(rf2.Get("ZE"), nullptr);
  EXPECT_EQ(ValueOf(rf2, "ZELL"), 1);
}

// Reading every entry of a large store (the multiplier list) asks the file
// for its size once, not once per entry; an entry put later, behind the size
// first seen, is still read, and one past the end still reads as missing.
TEST(ResourceFileTest, ReadingEveryEntryAsksForTheSizeOnce) {
  RegisterTestTypes();
  struct TCountingStream : TMemoryStream {
    using TMemoryStream::TMemoryStream;
    int32_t DoGetSize() override {
      ++sizes;
      return TMemoryStream::DoGetSize();
    }
    int sizes = 0;
  };
  auto owned = std::make_unique<TCountingStream>(Hex(kThreeKeys));
  TCountingStream* stream = owned.get();
  TResourceFile rf(std::move(owned));
  const int atOpen = stream->sizes;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < rf.Count(); ++i) EXPECT_NE(rf.Get(rf.KeyAt(i)), nullptr);
  EXPECT_EQ(stream->sizes - atOpen, 1);
  TByteItem later(7);
  rf.Put(&later, "NEU");
  EXPECT_EQ(ValueOf(rf, "NEU"), 7);
  EXPECT_EQ(ValueOf(rf, "ZE"), 3);
  EXPECT_EQ(stream->sizes - atOpen, 2);  // one more for the entry behind the size seen
}

// An index stored full (limit 3) with a delta of 0 still takes a new key.
TEST(ResourceFileTest, IndexWithoutDeltaStillGrows) {
  RegisterTestTypes();
  std::string bytes = Hex(kThreeKeys);
  bytes.replace(21 + 2, 4, Hex("03 00 00 00"));
  TResourceFile rf(StreamOf(bytes));
  ASSERT_EQ(rf.Count(), 3);
  TByteItem put(7);
  rf.Put(&put, "NEU");
  rf.Flush();
  TResourceFile reread(StreamOf(BytesOf(rf)));
  EXPECT_EQ(reread.Count(), 4);
  EXPECT_EQ(ValueOf(reread, "NEU"), 7);
  EXPECT_EQ(ValueOf(reread, "ZELL"), 1);
}

// The index of kThreeKeys with ZELL and ZE swapped, and then with Ä named
// ZE too: sorted on reading, so that every key is found, the first of two
// equal keys kept.
TEST(ResourceFileTest, IndexOutOfOrderIsSortedOnReading) {
  RegisterTestTypes();
  std::string bytes = Hex(kThreeKeys);
  const std::string ze = bytes.substr(27, 11), zell = bytes.substr(38, 13);
  bytes.replace(27, 24, zell + ze);
  {
    TResourceFile rf(StreamOf(bytes));
    ASSERT_EQ(rf.Count(), 3);
    EXPECT_EQ(rf.KeyAt(0), "ZE");
    EXPECT_EQ(ValueOf(rf, "ZE"), 3);
    EXPECT_EQ(ValueOf(rf, "ZELL"), 1);
    TByteItem put(5);
    rf.Put(&put, "ZEL");
    rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
    rf.Flush();
    TResourceFile reread(StreamOf(BytesOf(rf)));
    EXPECT_EQ(ValueOf(reread, "ZEL"), 5);
    EXPECT_EQ(ValueOf(reread, "ZELL"), 1);
  }
  bytes[51 + 8] = 2;  // Ä's key becomes a second "ZE", after the first one
  bytes.replace(51 + 9, 1, "ZE");
  TResourceFile twice(StreamOf(bytes));
  ASSERT_EQ(twice.Count(), 2);
  EXPECT_EQ(ValueOf(twice, "ZE"), 3);
}

TEST(ResourceFileTest, CopyFromAFailedStreamFailsTheCopy) {
  TMemoryStream source(std::string("abc"));
  source.Error(stReadError, 0);
  TMemoryStream copy;
  copy.CopyFrom(source, 3);
  EXPECT_EQ(copy.Status, stReadError);
}

TEST(ResourceFileTest, PutOfAnUnregisteredObjectLeavesTheIndexAlone) {
  RegisterTestTypes();
  TResourceFile rf(StreamOf(Hex(kThreeKeys)));
  TUnregistered obj;
  rf.Put(&obj, "NEW");
  EXPECT_EQ(rf.Stream()->Status, stPutError);
  EXPECT_EQ(rf.Count(), 3);
  EXPECT_EQ(rf.Index().At(0)->Pos, 18);
}

TEST(ResourceFileTest, RoundTripOnAFile) {
  RegisterTestTypes();
  const std::string path = ::testing::TempDir() + "/resource_file_test_" + std::to_string(getpid());
  {
    TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 1024));
    TByteItem a(1), b(2), c(3);
    rf.Put(&a, "ZELL");
    rf.Put(&b, kAe);
    rf.Put(&c, "ZE");
  }
  {
    TResourceFile rf(std::make_unique<TBufStream>(path, stOpenRead, 1024));
    EXPECT_EQ(rf.Count(), 3);
    EXPECT_EQ(ValueOf(rf, "ZELL"), 1);
    EXPECT_EQ(rf.Stream()->GetSize(), 70);
  }
  unlink(path.c_str());
}

}  // namespace
