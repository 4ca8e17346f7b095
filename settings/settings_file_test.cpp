/*
 * Runs the settings reader and writer against a real file in a temporary program directory. Most
 * tests start from one complete image in which each block differs from its defaults, then shorten
 * it, damage it or compare it with what was written. The blocks are globals that outlive a test,
 * so the setup resets them each time and points the program directory at the test's own folder.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

// A settings file with every block recognisable: name "ACME" (with stale
// bytes behind it), printer 1 bound to "EPSON" and a stamp, print settings
// with port COM1 and manual feed, tax options 1/2/1/1, list options 2/1.
std::string Fixture() {
  // Full size and zeroed, so the bytes not set below match the zeros the writer leaves in unused
  // places.
  std::string f(kSettingsFileSize, '\0');
  // Replaces as many bytes as it inserts, so the image keeps its size and later offsets stay
  // right.
  auto at = [&f](std::size_t off, const std::string& bytes) { f.replace(off, bytes.size(), bytes); };
  // Length 4, the four letters, then three leftover bytes that the reader must ignore.
  at(0, Hex("04 41 43 4D 45 58 59 5A 00"));
  at(9, Hex("05 45 50 53 4F 4E"));
  // The stamp fills bytes 378 to 381, right up to the print settings at 382.
  at(9 + 369, Hex("21 43 65 1C"));
  // Four texts of a length byte and three characters each: "2", "120", "3" and "10". Then come two
  // words, low byte first: port 3 and feed 0.
  at(382, Hex("01 32 00 00  03 31 32 30  01 33 00 00  02 31 30 00  03 00  00 00"));
  at(382 + 20, Hex("04 46 58 38 30"));
  // The font name is the last field: 61 + 1 + 20 bytes end the block at 82.
  at(382 + 61, Hex("05 45 4C 49 54 45"));
  at(464, Hex("01 00 02 00 01 00 01 00"));
  at(472, Hex("02 00 01 00"));
  return f;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    ResetSettingsBlocks();
  }
  std::string Cfg() const { return dir.Path("TARVOPG.CFG"); }
  dos::TempDirForTest dir;
};

TEST_F(SettingsFileTest, FirstStartWithoutFileHasDefaults) {
  // The setup has already put the defaults in place, so a changed value is needed to show that a
  // read without a file resets the blocks.
  TaxReportOptionsBlock.SetMethod(3);
  EXPECT_EQ(ReadSettings(), "");
  EXPECT_EQ(TaxReportOptionsBlock.Method(), 0);
  EXPECT_EQ(PrintSettingsBlock.FromPage(), "1");
  EXPECT_EQ(PrintSettingsBlock.ToPage(), "999");
  EXPECT_EQ(PrintSettingsBlock.CopiesText(), "1");
  EXPECT_EQ(PrintSettingsBlock.LeftMargin(), "8");
  EXPECT_EQ(PrintSettingsBlock.Feed(), 1);
  EXPECT_EQ(PrinterAssignBlock, TPrinterAssignBlock());
}

TEST_F(SettingsFileTest, BlocksReadFromTheirOffsetsAndWrittenBackByteForByte) {
  WriteAll(Cfg(), Fixture());
  EXPECT_EQ(ReadSettings(), "ACME");
  // The first byte of the block is the length of printer 1's key, 5 for "EPSON".
  EXPECT_EQ(PrinterAssignBlock.Bytes()[0], 5);
  EXPECT_EQ(PrintSettingsBlock.FromPage(), "2");
  EXPECT_EQ(PrintSettingsBlock.ToPage(), "120");
  EXPECT_EQ(PrintSettingsBlock.Port(), 3);
  EXPECT_EQ(PrintSettingsBlock.Feed(), 0);
  EXPECT_EQ(PrintSettingsBlock.DriverName(), "FX80");
  EXPECT_EQ(PrintSettingsBlock.FontName(), "ELITE");
  EXPECT_EQ(TaxReportOptionsBlock.Destination(), 2);
  EXPECT_EQ(MultiplierListOptionsBlock.ListDestination(), 2);
  EXPECT_EQ(MultiplierListOptionsBlock.ListOrder(), 1);

  // With the fixture gone, the bytes compared below can only come from the writer.
  std::filesystem::remove(Cfg());
  EXPECT_EQ(WriteSettings("ACME"), 0);
  std::string expected = Fixture();
  // Bytes 5 to 8 lie behind the length byte and the four letters.
  expected.replace(5, 4, std::string(4, '\0'));  // nothing stale behind the name
  EXPECT_EQ(ReadAll(Cfg()), expected);
}

TEST_F(SettingsFileTest, ShortFileTakesOnlyItsCompleteBlocks) {
  // The sizes sit on and just below the block ends. Five bytes do hold the length and "ACME", but
  // the name counts only when its whole field of nine bytes is there.
  const struct {
    std::size_t size;
    bool name, printer, print, tax, list;
  } cases[] = {
      {5, false, false, false, false, false},  {9, true, false, false, false, false},
      {381, true, false, false, false, false}, {382, true, true, false, false, false},
      {464, true, true, true, false, false},   {471, true, true, true, false, false},
      {475, true, true, true, true, false},
      {476, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    WriteAll(Cfg(), Fixture().substr(0, c.size));
    // The blocks need no reset between cases: each read sets all four, from the file or to
    // defaults.
    EXPECT_EQ(ReadSettings(), c.name ? "ACME" : "") << c.size;
    EXPECT_EQ(PrinterAssignBlock.Bytes()[0], c.printer ? 5 : 0) << c.size;
    EXPECT_EQ(PrintSettingsBlock.Port(), c.print ? 3 : 0) << c.size;
    EXPECT_EQ(PrintSettingsBlock.ToPage(), c.print ? "120" : "999") << c.size;
    EXPECT_EQ(TaxReportOptionsBlock.Method(), c.tax ? 1 : 0) << c.size;
    EXPECT_EQ(MultiplierListOptionsBlock.ListOrder(), c.list ? 1 : 0) << c.size;
  }
}

// A word outside its choices is replaced by the block's default when the
// file is read, not refused: the rest of the file stays in force, and the
// next write stores the replacement.
TEST_F(SettingsFileTest, OptionWordsOutOfRangeTakeTheirDefaults) {
  // The offsets count from the start of the file. Several bad values are just one past the highest
  // choice, such as port 5 or method 4. Feed is the one word here whose default is not 0.
  const struct {
    std::size_t offset;
    std::uint16_t bad;
    std::function<std::uint16_t()> read;
    std::uint16_t expected;
  } cases[] = {
      {382 + 16, 5, [] { return PrintSettingsBlock.Port(); }, 0},
      {382 + 16, 9, [] { return PrintSettingsBlock.Port(); }, 0},
      {382 + 18, 2, [] { return PrintSettingsBlock.Feed(); }, 1},
      {464, 4, [] { return TaxReportOptionsBlock.Method(); }, 0},
      {464, 7, [] { return TaxReportOptionsBlock.Method(); }, 0},
      {466, 3, [] { return TaxReportOptionsBlock.Destination(); }, 0},
      {468, 0xFFFF, [] { return TaxReportOptionsBlock.AddressPosition(); }, 0},
      {470, 2, [] { return TaxReportOptionsBlock.IterationOption(); }, 0},
      {472, 3, [] { return MultiplierListOptionsBlock.ListDestination(); }, 0},
      {474, 2, [] { return MultiplierListOptionsBlock.ListOrder(); }, 0},
  };
  for (const auto& c : cases) {
    std::string f = Fixture();
    // Stored low byte first: 5 becomes 05 00, and 0xFFFF fills both bytes.
    f[c.offset] = static_cast<char>(c.bad & 0xFF);
    f[c.offset + 1] = static_cast<char>(c.bad >> 8);
    WriteAll(Cfg(), f);
    ReadSettings();
    EXPECT_EQ(c.read(), c.expected) << c.offset;
    ASSERT_EQ(WriteSettings("ACME"), 0);
    const std::string written = ReadAll(Cfg());
    // Each expected default fits in one byte, so the high byte on disk must be zero.
    EXPECT_EQ(static_cast<std::uint8_t>(written[c.offset]), c.expected) << c.offset;
    EXPECT_EQ(written[c.offset + 1], 0) << c.offset;
  }
  EXPECT_EQ(TaxReportOptionsBlock.Destination(), 2);  // the other words are kept
}

TEST_F(SettingsFileTest, StoredNameIsTakenAsItStandsWithinItsField) {
  const struct {
    std::string field;
    const char* expected;
  } cases[] = {
      {Hex("04 41 43 4D 45"), "ACME"},
      {Hex("08 41 42 43 44 45 46 47 48"), "ABCDEFGH"},
      {Hex("00"), ""},
      {Hex("09 41 42 43 44 45 46 47 48"), ""},  // longer than the field
      {Hex("05 2E 2E 2F 41 42"), "../AB"},      // the company store judges names
  };
  for (const auto& c : cases) {
    std::string f = Fixture();
    // Clears the whole field first, so that a shorter test name is not followed by remains of the
    // fixture's name.
    f.replace(0, 9, std::string(9, '\0'));
    f.replace(0, c.field.size(), c.field);
    WriteAll(Cfg(), f);
    EXPECT_EQ(ReadSettings(), c.expected);
  }
}

TEST_F(SettingsFileTest, WriterKilledHalfWayLeavesTheOldFile) {
  WriteAll(Cfg(), Fixture());
  // The limit of 100 bytes is below the 476 of a full image, so the write cannot finish. A status
  // above 128 is the usual sign of a process ended by a signal.
  const int killed = store_test::RunWithFileSizeLimit(100, store_test::OnLimit::Killed,
                                                      [] { return WriteSettings("NEW") == 0; });
  EXPECT_GT(killed, 128);
  EXPECT_EQ(ReadAll(Cfg()), Fixture());

  // This time the writer survives the failed write and has to report it itself, as code 101. The
  // old file must be intact in both cases.
  const int failed = store_test::RunWithFileSizeLimit(100, store_test::OnLimit::WriteFails,
                                                      [] { return WriteSettings("NEW") == 101; });
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ReadAll(Cfg()), Fixture());
}

TEST_F(SettingsFileTest, ReadOnlySettingsFileIsNotReplaced) {
  WriteAll(Cfg(), Fixture());
  std::filesystem::permissions(Cfg(), std::filesystem::perms::owner_read);
  // 5 is the DOS code for access denied. The old content must still be there afterwards, not just
  // the error code returned.
  EXPECT_EQ(WriteSettings("NEW"), 5);
  EXPECT_EQ(ReadAll(Cfg()), Fixture());
}

}  // namespace
