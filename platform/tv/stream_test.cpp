/*
 * Pins down the byte layout and the error behaviour of the streams. Most tests run on a
 * TMemoryStream, whose bytes can be compared directly with hex fixtures; the file streams are then
 * held against it or against the file on disk. Tests that move whole objects first call
 * RegisterTestTypes, since the type table is shared by the process and accepts a class or a
 * loader's id just once. The StreamError hook is global too, so the test that sets it clears it
 * again.
 */
#include "platform/tv/stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/tv/collection.h"
#include "platform/tv/test_byte_item.h"
#include "platform/tv/test_bytes.h"

namespace {

// Has no body behind its type word, so the two bytes 81 0C (3201) are a complete object.
class TOtherItem : public TObject {
 public:
  TOtherItem() = default;
  explicit TOtherItem(TStream&) {}
  void Store(TStream&) const {}
};

// Stays out of RegisterTestTypes on purpose: Put must find no record for it.
class TUnregistered : public TObject {};

void RegisterTestTypes() {
  static bool done = [] {
    RegisterType(MakeStreamRec<TByteItem>(3200));
    RegisterType(MakeStreamRec<TOtherItem>(3201));
    RegisterCollections();
    return true;
  }();
  (void)done;
}

// The process id keeps test processes that run side by side from using the same file.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/stream_test_" + std::to_string(getpid()) + "_" + name;
}

// Opens the file a second time, so it sees only what a stream has already handed to the system,
// not what still sits in its buffer.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(StreamTest, WritesLittleEndianValuesAndStrings) {
  TMemoryStream s;
  s.WriteU8(0x12);
  s.WriteU16(0x3456);
  s.WriteI32(-2);
  s.WriteStr("AB");
  s.WriteStr("");
  // StrWrite counts the closing zero in the length byte: "xy" becomes 03 78 79 00 and "" becomes
  // 01 00, while a null pointer becomes a bare 00. StrRead gives an empty string for both of the
  // last two.
  s.StrWrite("xy");
  s.StrWrite("");
  s.StrWrite(static_cast<const char*>(nullptr));
  EXPECT_EQ(ToHex(s.Bytes()),
            ToHex(Hex("12  56 34  FE FF FF FF  02 41 42  00  03 78 79 00  01 00  00")));

  s.Seek(0);
  EXPECT_EQ(s.ReadU8(), 0x12);
  EXPECT_EQ(s.ReadU16(), 0x3456);
  EXPECT_EQ(s.ReadI32(), -2);
  EXPECT_EQ(s.ReadStr(), "AB");
  EXPECT_EQ(s.ReadStr(), "");
  EXPECT_EQ(s.StrRead(), "xy");
  EXPECT_EQ(s.StrRead(), "");
  EXPECT_EQ(s.StrRead(), "");
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetPos(), s.GetSize());
}

TEST(StreamTest, StringsNeverReachIntoTheNextField) {
  struct Case {
    const char* bytes;
    uint8_t maxLen;
    std::string expected;
    uint8_t next;  // the byte after the string field
  } cases[] = {
      {"03 41 42 43  7E", 3, "ABC", 0x7E},
      {"05 41 42 43 44 45  7E", 3, "ABC", 0x7E},  // cut, but all 5 consumed
      {"00  7E", 3, "", 0x7E},
      {"FF", 255, "", 0},  // length beyond the stream: nothing, read error
  };
  for (const Case& c : cases) {
    TMemoryStream s(Hex(c.bytes));
    EXPECT_EQ(s.ReadStr(c.maxLen), c.expected) << c.bytes;
    // In the last case the stream has already failed, so this 0 is what a failed stream returns
    // and not a byte read.
    EXPECT_EQ(s.ReadU8(), c.next) << c.bytes;
  }
  // A zero-terminated text without its zero ends with its field.
  TMemoryStream s(Hex("02 41 42  03 43 00 44"));
  EXPECT_EQ(s.StrRead(), "AB");
  EXPECT_EQ(s.StrRead(), "C");
  EXPECT_EQ(s.Status, stOk);
}

TEST(StreamTest, ErrorStopsTheStreamUntilReset) {
  // The hook captures nothing, so what it records lives in statics; they outlast the test, which
  // is why calls is set to 0 again for a repeated run.
  static int calls = 0;
  static TStream* failed = nullptr;
  calls = 0;
  StreamError = [](TStream& s) {
    ++calls;
    failed = &s;
  };
  TMemoryStream s(Hex("01 02"));
  EXPECT_EQ(s.ReadU32(), 0u);  // a short read gives zeros, not the two bytes
  EXPECT_EQ(s.Status, stReadError);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(failed, &s);
  EXPECT_EQ(s.GetPos(), -1);
  // Until Reset, a Seek does not revive the stream: reads give 0, writes are dropped, and the hook
  // is not called a second time.
  s.Seek(0);
  EXPECT_EQ(s.ReadU8(), 0);
  s.WriteU8(9);
  EXPECT_EQ(calls, 1);
  s.Reset();
  s.Seek(0);
  // Both original bytes are still there, low byte first, so the WriteU8(9) above changed nothing.
  EXPECT_EQ(s.ReadU16(), 0x0201);
  StreamError = nullptr;
}

TEST(StreamTest, GetAndPutRegisteredObjects) {
  RegisterTestTypes();
  TMemoryStream s;
  TByteItem item(0x41);
  s.Put(&item);
  s.Put(nullptr);
  // 3200 is 0x0C80, written low byte first as 80 0C, then the value 41. A null pointer is the type
  // word 0 with nothing behind it.
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(Hex("80 0C 41  00 00")));
  s.Seek(0);
  std::unique_ptr<TByteItem> back = s.GetAs<TByteItem>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Value, 0x41);
  // A stored nil also comes back as nullptr, so only Status tells it from a failed read.
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stOk);

  // A registered object of another class than asked for is dropped.
  TMemoryStream other(Hex("81 0C"));
  EXPECT_EQ(other.GetAs<TByteItem>(), nullptr);
  EXPECT_EQ(other.Status, stOk);
}

TEST(StreamTest, UnregisteredTypesSetGetAndPutErrors) {
  RegisterTestTypes();
  TMemoryStream in(Hex("39 30 01 02"));
  EXPECT_EQ(in.Get(), nullptr);
  EXPECT_EQ(in.Status, stGetError);
  // ErrorInfo carries the type word that had no record: 39 30 is 0x3039, or 12345.
  EXPECT_EQ(in.ErrorInfo, 12345);

  TMemoryStream out;
  TUnregistered obj;
  out.Put(&obj);
  EXPECT_EQ(out.Status, stPutError);
  out.Reset();
  // Not even a type word may be left behind by the refused Put.
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(StreamTest, RegisteringAnIdOrAClassTwiceFails) {
  RegisterTestTypes();
  EXPECT_FALSE(RegisterType(MakeStreamRec<TByteItem>(3300)));   // class again
  EXPECT_FALSE(RegisterType(MakeStreamRec<TOtherItem>(0)));       // id 0
  TStreamRec loadOnly;
  loadOnly.ObjType = 3200;
  loadOnly.Type = typeid(TUnregistered);
  loadOnly.Load = [](TStream&) -> std::unique_ptr<TObject> { return nullptr; };
  EXPECT_FALSE(RegisterType(loadOnly));  // id 3200 already has a loader
  EXPECT_FALSE(RegisterCollections());
  TByteItem item(0);
  // The refused attempts have left the first registration in force.
  EXPECT_EQ(RegisteredTypeId(item), 3200);
}

TEST(StreamTest, DeeplyNestedObjectsFailInsteadOfExhaustingTheStack) {
  RegisterTestTypes();
  std::string bytes;
  // Each round is one object, type word 0x32 (50) and three more words, whose single item is the
  // next round. The nil after the loop closes the innermost one, so it is the depth of 200 that
  // must cause the error and not missing data.
  for (int i = 0; i < 200; ++i) bytes += Hex("32 00  01 00 01 00 00 00");
  bytes += Hex("00 00");
  TMemoryStream s(bytes);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stReadError);
}

TEST(StreamTest, MemoryStreamSeekPastEndLeavesZeros) {
  TMemoryStream s(0, 4);
  s.WriteU32(0xFFFFFFFF);
  s.Seek(2);
  s.Truncate();
  // The size is 2 after Truncate, so bytes 2 to 5 are a gap. They must read as zeros, not as the
  // FF bytes that stood at 2 and 3 before.
  s.Seek(6);
  s.WriteU8(7);
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(Hex("FF FF 00 00 00 00 07")));
}

TEST(StreamTest, CopyFromCopiesAndReportsAFailedSource) {
  TMemoryStream src(Hex("01 02 03 04 05"));
  TMemoryStream dst;
  src.Seek(1);
  dst.CopyFrom(src, 3);
  EXPECT_EQ(ToHex(dst.Bytes()), ToHex(Hex("02 03 04")));
  // The source stands at 4 with one byte left, so five cannot be had and the failure must show on
  // both streams.
  dst.CopyFrom(src, 5);
  EXPECT_EQ(src.Status, stReadError);
  EXPECT_EQ(dst.Status, stReadError);
}

// ErrorInfo tells the causes apart: 2 for a missing file in an existing directory, 3 for a missing
// directory, 5 for a directory opened as a file.
TEST(StreamTest, FileThatCannotBeOpenedGivesInitError) {
  struct Case {
    std::string path;
    uint16_t mode;
    int info;
  } cases[] = {
      {TempPath("missing"), stOpenRead, 2},
      {TempPath("nodir") + "/x", stOpen, 3},
      {TempPath("nodir") + "/x", stCreate, 3},
      {::testing::TempDir(), stOpen, 5},
  };
  for (const Case& c : cases) {
    TBufStream s(c.path, c.mode, 512);
    EXPECT_EQ(s.Status, stInitError) << c.path;
    EXPECT_EQ(s.ErrorInfo, c.info) << c.path;
  }
}

// The buffered stream must behave exactly like the memory stream, whatever
// the mix of reads, writes and seeks across its buffer boundaries.
TEST(StreamTest, BufStreamMatchesMemoryStream) {
  const std::string path = TempPath("buf");
  // The fixed seed makes each run take the same steps, so the step number in a failure message
  // leads back to the same state.
  std::mt19937 rng(7);
  {
    // A buffer of 7 bytes is smaller than many of the transfers of up to 19, so single reads and
    // writes cross several buffer boundaries.
    TBufStream file(path, stCreate, 7);
    TMemoryStream mem;
    ASSERT_EQ(file.Status, stOk);
    for (int step = 0; step < 3000; ++step) {
      int size = mem.GetSize();
      switch (rng() % 6) {
        case 0:
        case 1: {
          uint8_t data[20];
          uint32_t n = rng() % 20;
          for (uint32_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(rng());
          file.Write(data, n);
          mem.Write(data, n);
          break;
        }
        case 2: {
          uint32_t n = rng() % 20;
          // A read past the end would put both streams into the error state and leave the
          // remaining steps with nothing to compare.
          if (mem.GetPos() + static_cast<int32_t>(n) > size) break;
          uint8_t a[20], b[20];
          file.Read(a, n);
          mem.Read(b, n);
          ASSERT_EQ(std::string(a, a + n), std::string(b, b + n)) << step;
          break;
        }
        case 3:
        case 4: {
          // Reaches up to 2 bytes past the end, so that later writes leave gaps; the + 3 also
          // keeps the divisor above zero while the stream is empty.
          int32_t pos = static_cast<int32_t>(rng() % (size + 3));
          file.Seek(pos);
          mem.Seek(pos);
          break;
        }
        case 5:
          // Truncating in only one of eight such steps lets the file grow well beyond its buffer.
          if (rng() % 8 == 0) {
            file.Truncate();
            mem.Truncate();
          } else {
            file.Flush();
          }
          break;
      }
      ASSERT_EQ(file.GetSize(), mem.GetSize()) << step;
      ASSERT_EQ(file.GetPos(), mem.GetPos()) << step;
      ASSERT_EQ(file.Status, stOk) << step;
    }
    // FileBytes reads the disk, so the last buffered bytes must be out before the comparison.
    file.Flush();
    EXPECT_EQ(ToHex(FileBytes(path)), ToHex(mem.Bytes()));
  }
  TBufStream reread(path, stOpenRead, 512);
  EXPECT_EQ(reread.GetSize(), static_cast<int32_t>(FileBytes(path).size()));
  reread.Seek(reread.GetSize());
  reread.ReadU8();
  EXPECT_EQ(reread.Status, stReadError);
  unlink(path.c_str());
}

TEST(StreamTest, DosStreamWritesThrough) {
  const std::string path = TempPath("dos");
  {
    TDosStream s(path, stCreate);
    s.WriteU16(0x0BBD);
    // Checked while s is still open and without a Flush: the write alone must have reached the
    // file.
    EXPECT_EQ(FileBytes(path), Hex("BD 0B"));
  }
  TDosStream s(path, stOpen);
  s.Seek(1);
  s.Truncate();
  EXPECT_EQ(s.GetSize(), 1);
  // The cut was made at the position, 1, which is now the end, so there is nothing left to read.
  EXPECT_EQ(s.ReadU8(), 0);
  EXPECT_EQ(s.Status, stReadError);
  unlink(path.c_str());
}

}  // namespace
