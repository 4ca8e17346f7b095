/*
 * Runs the driver file functions against real files in a temporary directory, from opening and
 * creating to the compaction at the end. DriverFile and DriverNames are globals, so the fixture
 * resets them before each test and closes the file afterwards. Several tests write raw bytes first
 * or compare them at the end, which ties them to the on-disk layout. Where a test closes and
 * reopens, it checks what the next start would find.
 */
#include "printing/driver_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/test_bytes.h"

namespace {

using store_test::ReadAll;
using store_test::WriteAll;

// One empty definition under the key "A", as the compaction writes it.
const char* const kOneEntryFile =
    "46425052 45000000 34000000"  // FBPR, resource size 69, index at 52
    "DF05" "0000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0100 0800 0800  0C000000 28000000 0141  00"  // the index: "A" at 12, 40 bytes
    "4642424C 4D000000";                          // FBBL, size + 8

// The test framework builds a new fixture for each test, so each gets its own directory.
class DriverFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    DriverFile.reset();
    DriverNames = {};
  }
  void TearDown() override {
    // Must come before ProgramDir is cleared, since closing works out its paths from it. It also
    // runs after tests that have closed the file themselves or never had it open.
    CloseDriverFile();
    store_hooks::ProgramDir.clear();
  }
  std::string Path(const char* name = "TARVODR.DRV") const { return dir.Path(name); }
  static std::vector<std::string> Names() {
    // Copies the keys, because RefreshDriverNames destroys the list they come from.
    std::vector<std::string> names;
    if (DriverNames.List)
      for (int i = 0; i < DriverNames.List->Count(); ++i) names.push_back(*DriverNames.List->At(i));
    return names;
  }
  static TPrinterDriver Driver(const char* init) {
    TPrinterDriver d;
    d.Rec.SetSequence(dsInit, init);
    return d;
  }

  dos::TempDirForTest dir;
};

TEST_F(DriverFileTest, MissingFileIsReportedAndNotCreated) {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  app.Init();
  bool shown = false;
  // OpenDriverFile does not return until its message box is dismissed, so Quit is reached only
  // after the next step has pressed Enter.
  app.Then([&] {
    OpenDriverFile();
    app.Quit();
  });
  app.Then([&] {
    for (int y = 0; y < 25; ++y)
      if (app.Row(y).find("Drucker-Datei nicht gefunden!") != std::string::npos) shown = true;
    app.Key(kbEnter);
  });
  app.Run();
  EXPECT_TRUE(shown);
  EXPECT_EQ(DriverFile, nullptr);
  EXPECT_EQ(DriverNames.List, nullptr);
  EXPECT_EQ(BuildDriverNames(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(DriverFileTest, DamagedFileIsLeftAloneAndNotWrittenOver) {
  // The header puts the index at 255, far past the end of these 14 bytes, so the file cannot be
  // opened as a resource file.
  const std::string damaged = Hex("46425052 10000000 FF000000 0102");
  WriteAll(Path(), damaged);
  OpenDriverFile();
  EXPECT_EQ(DriverFile, nullptr);
  // Refused because the file exists, although DriverFile is nullptr just as it is when there is
  // none.
  EXPECT_FALSE(CreateDriverFile());
  CloseDriverFile();
  EXPECT_EQ(ReadAll(Path()), damaged);
}

TEST_F(DriverFileTest, CreatedFileIsEmptyAndOpen) {
  ASSERT_TRUE(CreateDriverFile());
  ASSERT_NE(DriverFile, nullptr);
  ASSERT_NE(DriverNames.List, nullptr);
  EXPECT_EQ(DriverNames.List->Count(), 0);
  EXPECT_TRUE(std::filesystem::exists(Path()));
  // Nothing was stored, so this closes without compaction; the reopening shows that a file without
  // entries still counts as a driver file.
  CloseDriverFile();
  OpenDriverFile();
  EXPECT_NE(DriverFile, nullptr);
}

TEST_F(DriverFileTest, KeyIsTheNameInGermanCapitalsAndReplacesItsNamesake) {
  ASSERT_TRUE(CreateDriverFile());
  const std::string key = DriverKey("Büro 2"_cp);
  EXPECT_EQ(key, "BÜRO 2"_cp);
  PutDriver(Driver("27 64"), key);
  // PutDriver changes the file but not DriverNames.List, so the list has to be rebuilt before
  // Names() shows the new key.
  RefreshDriverNames();
  EXPECT_EQ(Names(), std::vector<std::string>{"BÜRO 2"_cp});
  // Differs from the first name only in case, so it yields the same key and replaces the entry
  // instead of adding one.
  PutDriver(Driver("27 69"), DriverKey("büro 2"_cp));
  RefreshDriverNames();
  EXPECT_EQ(Names(), std::vector<std::string>{"BÜRO 2"_cp});
  auto d = GetDriver("BÜRO 2"_cp);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Rec.InitSequence(), "27 69");
  // GetDriver puts the key into Name, so the spelling "Büro 2" does not come back.
  EXPECT_EQ(d->Rec.Name(), "BÜRO 2"_cp);
  EXPECT_EQ(DriverKey(std::string(45, 'x')), std::string(40, 'X'));
}

TEST_F(DriverFileTest, ChangedFileIsCompactedAtTheEnd) {
  ASSERT_TRUE(CreateDriverFile());
  PutDriver(Driver("1"), "A");
  PutDriver(Driver("2"), "B");
  // Replacing "A" and deleting "B" leave unused space behind. Compaction drops it, and what
  // remains is the single empty definition of kOneEntryFile.
  PutDriver(TPrinterDriver(), "A");
  DeleteDriver("B");
  EXPECT_TRUE(DriverFileChanged);
  CloseDriverFile();
  EXPECT_EQ(ToHex(ReadAll(Path())), ToHex(Hex(kOneEntryFile)));
  EXPECT_FALSE(std::filesystem::exists(Path("TARVODR.$$$")));
}

TEST_F(DriverFileTest, UnchangedFileIsNotRewritten) {
  // The extra bytes lie outside the resource, so a compaction would drop them. Their survival and
  // the unchanged write time show that reading alone, even of an unknown key, causes no rewrite.
  WriteAll(Path(), Hex(kOneEntryFile) + "trailing bytes stay");
  const auto before = std::filesystem::last_write_time(Path());
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  EXPECT_NE(GetDriver("A"), nullptr);
  EXPECT_EQ(GetDriver("B"), nullptr);
  CloseDriverFile();
  EXPECT_EQ(ReadAll(Path()), Hex(kOneEntryFile) + "trailing bytes stay");
  EXPECT_EQ(std::filesystem::last_write_time(Path()), before);
}

TEST_F(DriverFileTest, CompactionThatCannotStartKeepsTheCompleteFile) {
  ASSERT_TRUE(CreateDriverFile());
  PutDriver(Driver("1"), "A");
  PutDriver(Driver("2"), "A");
  // A directory with the temporary file's name keeps the compacted copy from being created.
  // Closing must then leave the original in place, with the second "A" in it.
  std::filesystem::create_directory(Path("TARVODR.$$$"));
  CloseDriverFile();
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  auto d = GetDriver("A");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Rec.InitSequence(), "2");
}

TEST_F(DriverFileTest, EntryThatCannotBeReadIsMissingAndHarmsNothing) {
  // "A" is an object of an unknown type, "B" an empty definition.
  const std::string file = Hex(
      "46425052 53000000 38000000"
      "9999 0000"
      "DF05 0000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0200 0800 0800  0C000000 04000000 0141  10000000 28000000 0142  00"
      "4642424C 5B000000");
  WriteAll(Path(), file);
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  // The names come from the index alone, so an entry is listed even if its object cannot be read.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(GetDriver("A"), nullptr);
  // The order matters: reading "A" puts the stream into an error state, and "B" can be read only
  // because GetDriver resets it.
  EXPECT_NE(GetDriver("B"), nullptr);
  EXPECT_EQ(DriverFile->Stream()->Status, stOk);
}

}  // namespace
