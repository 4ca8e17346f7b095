#include "multipliers/multiplier_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/small_disk_for_test.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

class MultiplierStoreTest : public ::testing::Test {
 protected:
  // The store is not opened here, so that a test can first put a damaged file or a directory in
  // its place.
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    store_hooks::ShowError = [this](const std::string& t) { errors.push_back(t); };
  }
  // Also runs after tests that closed the store themselves or could not open it, so closing a
  // closed store must do no harm. The hook is reset because it captures this fixture.
  void TearDown() override {
    CloseMultiplierStore();
    store_hooks::ShowError = nullptr;
  }

  // Goes through PutMultiplierEntry, so it sets MultipliersChanged and the next close compacts the
  // file.
  static void Put(const std::string& key, const std::string& text, std::int32_t refs = 0,
                  std::uint32_t stamp = 0) {
    TMultiplierEntry e;
    e.SetMultiplierText(text);
    e.SetRefCount(refs);
    e.SetStamp(stamp);
    PutMultiplierEntry(e, key);
  }
  std::string File() const { return ReadAll(dir.Path("HEBESATZ.DAT")); }

  dos::TempDirForTest dir;
  std::vector<std::string> errors;
};

TEST_F(MultiplierStoreTest, ThreeAddedOneDeletedLeavesTwoEntriesInKeyOrderAfterClose) {
  ASSERT_TRUE(OpenMultiplierStore());
  // The keys go in against their order, so AACHEN standing first in the file shows that compaction
  // writes in key order. The stamps have four different bytes to make the byte order visible.
  Put("ZWICKAU", "400", 0, 0x11223344);
  Put("BERLIN", "410", 2, 0x55667788);
  Put("AACHEN", "380", 1, 0x01020304);
  DeleteMultiplierEntry("ZWICKAU");
  EXPECT_TRUE(MultipliersChanged);
  CloseMultiplierStore();

  // An entry takes 15 bytes: type word 2, length byte and text 5, reference count 4, stamp 4.
  // After the 12-byte header the entries thus start at 12 and 27 and the index at 42. The index
  // takes 6 + 15 + 15 + 1 = 37 bytes, which gives the 79 in the header.
  const std::string expected = Hex(
      "46 42 50 52  4F 00 00 00  2A 00 00 00"                   // FBPR, size 79, index at 42
      "80 0C  03 33 38 30 00  01 00 00 00  04 03 02 01"         // AACHEN at 12
      "80 0C  03 34 31 30 00  02 00 00 00  88 77 66 55"         // BERLIN at 27
      "02 00  08 00  08 00"                                     // count 2, limit 8, delta 8
      "0C 00 00 00  0F 00 00 00  06 41 41 43 48 45 4E"          // AACHEN
      "1B 00 00 00  0F 00 00 00  06 42 45 52 4C 49 4E"          // BERLIN
      "00"                                                      // no duplicates
      "46 42 42 4C  57 00 00 00");                              // FBBL, 79 + 8
  EXPECT_EQ(File(), expected);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("HEBESATZ.$$$")));
}

TEST_F(MultiplierStoreTest, ReferenceChangesReachTheDiskAtOnceWithoutCompaction) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("BONN", "450");
  CloseMultiplierStore();
  // The Put made the first close compact the file, so this is the size without dead space, to be
  // compared after the reference changes.
  const auto compacted = File().size();

  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_FALSE(MultipliersChanged);
  AddMultiplierReference("BONN");
  AddMultiplierReference("BONN");
  AddMultiplierReference("KÖLN"_cp);  // not in the store: nothing happens
  EXPECT_FALSE(MultipliersChanged);

  // Another reader sees the new count while the store is still open.
  {
    // A second stream with its own index sees just what has reached the disk, not what the open
    // store holds in memory.
    TResourceFile reader(std::make_unique<TDosStream>(dir.Path("HEBESATZ.DAT"), stOpenRead));
    auto e = reader.GetAs<TMultiplierEntry>("BONN");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RefCount(), 2);
  }
  ReleaseMultiplierReference("BONN");
  CloseMultiplierStore();

  // With MultipliersChanged still false the close skipped compaction; the file would be back at
  // its old size otherwise.
  EXPECT_GT(File().size(), compacted);  // superseded copies are still there
  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_EQ(GetMultiplierEntry("BONN")->RefCount(), 1);
}

TEST_F(MultiplierStoreTest, ReleaseNeverGoesBelowZero) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("ULM", "360", 1);
  ReleaseMultiplierReference("ULM");
  ReleaseMultiplierReference("ULM");
  EXPECT_EQ(GetMultiplierEntry("ULM")->RefCount(), 0);
}

TEST_F(MultiplierStoreTest, TypedNameIsStoredUnderItsCapitals) {
  EXPECT_EQ(MultiplierKey("München"_cp), "MÜNCHEN"_cp);
  // The cut falls behind WANK, exactly the 30th character.
  EXPECT_EQ(MultiplierKey("Garmisch-Partenkirchen am Wank-Berg"), "GARMISCH-PARTENKIRCHEN AM WANK");
  EXPECT_EQ(MultiplierKey("  Bad Homburg "), "BAD HOMBURG");
  EXPECT_EQ(MultiplierKey("    "), "");
  ASSERT_TRUE(OpenMultiplierStore());
  Put(MultiplierKey("München"_cp), "490");
  Put(MultiplierKey("Munzenberg"), "300");
  auto keys = MultiplierKeys();
  ASSERT_EQ(keys->Count(), 2);
  // Keys compare by their code page 437 bytes, taken as unsigned: U is 55h and Ü is 9Ah, so the
  // second letter decides.
  EXPECT_EQ(*keys->At(0), "MUNZENBERG");  // Ü sorts after every plain letter
  EXPECT_EQ(*keys->At(1), "MÜNCHEN"_cp);
}

TEST_F(MultiplierStoreTest, FindMunicipality) {
  ASSERT_TRUE(OpenMultiplierStore());
  // 0 is returned although no key has that position; a caller must look at the count before using
  // it.
  EXPECT_EQ(FindMunicipality("BAD HOMBURG"), 0);  // empty store
  // In key order these take the positions 0 to 3, which the expected values below refer to.
  for (const char* key : {"BAD HOMBURG", "FRANKFURT AM MAIN", "HOMBURG", "MAINZ"}) Put(key, "400");

  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"61348 BAD HOMBURG", 2},     // both keys occur; the later one wins
      {"FRANKFURT", 1},             // the text occurs in a key
      {"KIEL", 0},                  // nothing matches
      {"12345 ", 0},                // only a postal code
      {"", 0},
      {"MAINZ-KASTEL", 3},
  };
  // A result of 0 can mean the first key or no match. Empty text, also what remains of "12345 ",
  // would occur in every key and give 3 by the fallback rule, so it has to be treated apart.
  for (const auto& c : cases) EXPECT_EQ(FindMunicipality(c.text), c.expected) << c.text;
}

TEST_F(MultiplierStoreTest, DamagedFileIsSetAsideOnceAndNeverOverwritten) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no header", "Hebesaetze 1991\r\n"},
      {"index beyond the end", Hex("46 42 50 52 20 00 00 00 FF 00 00 00") + std::string(20, '\0')},
      {"index cut short", Hex("46 42 50 52 20 00 00 00 0C 00 00 00 05 00 08 00 08 00 0C 00")},
  };
  // The second case puts the index at 255 in a file of 32 bytes; the third announces 5 index
  // entries but ends within the first.
  for (const auto& c : cases) {
    std::filesystem::remove(dir.Path("HEBESATZ.DAT"));
    // The backup of the previous case must go, or the next one would get the name HEBESATZ.B01.
    std::filesystem::remove(dir.Path("HEBESATZ.BAK"));
    WriteAll(dir.Path("HEBESATZ.DAT"), c.bytes);
    errors.clear();

    ASSERT_TRUE(OpenMultiplierStore()) << c.name;
    EXPECT_EQ(MultiplierStore()->Count(), 0) << c.name;
    // Writing to the new store shows that it no longer shares a file with the backup, whose bytes
    // are compared below.
    Put("BONN", "450");
    CloseMultiplierStore();
    EXPECT_EQ(ReadAll(dir.Path("HEBESATZ.BAK")), c.bytes) << c.name;
    EXPECT_EQ(errors.size(), 1u) << c.name;

    ASSERT_TRUE(OpenMultiplierStore()) << c.name;  // the new file is sound
    EXPECT_EQ(MultiplierStore()->Count(), 1) << c.name;
    CloseMultiplierStore();
    // errors was not cleared since the first opening, so still 1 means that the second opening
    // reported nothing.
    EXPECT_EQ(errors.size(), 1u) << c.name;
  }
}

TEST_F(MultiplierStoreTest, AnExistingFileThatCannotBeOpenedIsLeftAlone) {
  // A directory of that name exists but cannot be opened as a file, which must give false rather
  // than the renaming a damaged file gets.
  std::filesystem::create_directory(dir.Path("HEBESATZ.DAT"));
  EXPECT_FALSE(OpenMultiplierStore());
  EXPECT_EQ(MultiplierStore(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("HEBESATZ.DAT")));
}

TEST_F(MultiplierStoreTest, FileFoundWhateverItsLetterCase) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("BONN", "450");
  CloseMultiplierStore();
  std::filesystem::rename(dir.Path("HEBESATZ.DAT"), dir.Path("hebesatz.dat"));

  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_EQ(MultiplierStore()->Count(), 1);
  // This change makes the close compact, so the replacement must also land on the lower-case name.
  // The check after it needs a file system that tells letter case apart.
  Put("ULM", "360");
  CloseMultiplierStore();
  EXPECT_FALSE(std::filesystem::exists(dir.Path("HEBESATZ.DAT")));
  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_EQ(MultiplierStore()->Count(), 2);
}

TEST_F(MultiplierStoreTest, FailedCompactionKeepsTheChangedFile) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("BONN", "450");
  Put("ULM", "360");
  DeleteMultiplierEntry("BONN");
  // The directory occupies the name of the work file, so compaction fails. Nothing is lost, since
  // the put and the deletion were already in HEBESATZ.DAT.
  std::filesystem::create_directory(dir.Path("HEBESATZ.$$$"));  // cannot be created
  CloseMultiplierStore();
  std::filesystem::remove(dir.Path("HEBESATZ.$$$"));

  ASSERT_TRUE(OpenMultiplierStore());
  ASSERT_EQ(MultiplierStore()->Count(), 1);
  EXPECT_EQ(GetMultiplierEntry("ULM")->MultiplierText(), "360");
  EXPECT_EQ(GetMultiplierEntry("BONN"), nullptr);
}

// Where no small disk can be mounted, a file-size limit stands in for it:
// the write that would grow the file fails (EFBIG), is told with the file's
// name, and leaves the store as its file is; once the limit is lifted the
// same change is stored. Run in a child, whose limit ends with it; the exit
// code is the first step that went wrong.
TEST_F(MultiplierStoreTest, AFailedWriteIsToldAndTheNextOneIsStoredOnceThereIsRoom) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const auto step = [&]() -> int {
      if (!OpenMultiplierStore()) return 1;
      Put("ULM", "360");
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t lifted = limit.rlim_cur;
      limit.rlim_cur = static_cast<rlim_t>(File().size());
      ::signal(SIGXFSZ, SIG_IGN);
      ::setrlimit(RLIMIT_FSIZE, &limit);
      TMultiplierEntry bonn;
      bonn.SetMultiplierText("450");
      if (PutMultiplierEntry(bonn, "BONN")) return 2;
      if (errors.size() != 1 ||
          errors[0] != "\3Die Datei HEBESATZ.DAT kann nicht geschrieben werden: Datei zu groß."
                       "\r\3Die Änderung ist nicht gespeichert."_cp)
        return 3;
      if (MultiplierStore()->Count() != 1 || GetMultiplierEntry("BONN")) return 4;
      limit.rlim_cur = lifted;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      if (!PutMultiplierEntry(bonn, "BONN") || errors.size() != 1) return 5;
      CloseMultiplierStore();
      if (!OpenMultiplierStore() || MultiplierStore()->Count() != 2) return 6;
      return GetMultiplierEntry("BONN")->MultiplierText() == "450" ? 0 : 7;
    };
    ::_exit(step());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that went wrong";
}

}  // namespace

namespace {

int reportedStreamErrors = 0;
// Counts and returns, so that a reported error shows up in the expectation at the end of the test.
void CountStreamError(TStream&) { ++reportedStreamErrors; }

// One entry whose type word is damaged (the rest of the file is sound): it
// reads as missing without a stream error report, and neither the changes
// after it nor the compaction lose the others.
TEST_F(MultiplierStoreTest, DamagedEntryReadsAsMissingAndTheOthersSurvive) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("BONN", "450", 1);
  Put("ULM", "360");
  CloseMultiplierStore();
  std::string bytes = File();
  ASSERT_EQ(bytes.substr(12, 2), Hex("80 0C"));  // BONN's entry comes first
  // Changes the low byte of the type word from 80h to 77h; the index still lists BONN with its
  // right position and size.
  bytes[12] = 0x77;
  WriteAll(dir.Path("HEBESATZ.DAT"), bytes);

  reportedStreamErrors = 0;
  const TStreamErrorProc saved = StreamError;
  StreamError = CountStreamError;
  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_EQ(GetMultiplierEntry("BONN"), nullptr);
  // The key is in the index but its entry cannot be read, so there is no count to raise and the
  // call must pass without effect.
  AddMultiplierReference("BONN");
  // Sets MultipliersChanged, so that the close has to carry the damaged entry through a
  // compaction.
  Put("KIEL", "430");
  AddMultiplierReference("ULM");
  CloseMultiplierStore();
  StreamError = saved;
  EXPECT_EQ(reportedStreamErrors, 0);
  EXPECT_TRUE(errors.empty());

  ASSERT_TRUE(OpenMultiplierStore());
  EXPECT_EQ(MultiplierStore()->Count(), 3);  // the damaged entry's bytes are copied as they are
  ASSERT_NE(GetMultiplierEntry("ULM"), nullptr);
  EXPECT_EQ(GetMultiplierEntry("ULM")->RefCount(), 1);
  ASSERT_NE(GetMultiplierEntry("KIEL"), nullptr);
  EXPECT_EQ(GetMultiplierEntry("KIEL")->MultiplierText(), "430");
}

}  // namespace

namespace {

// Read whole at once, a store answers as from the file and leaves it as it
// was; a damaged or missing one is refused, untouched and unreported.
TEST_F(MultiplierStoreTest, StoreInMemoryAnswersAsTheFileAndLeavesIt) {
  ASSERT_TRUE(OpenMultiplierStore());
  Put("BERLIN", "410", 2);
  Put("AACHEN", "380", 1);
  DeleteMultiplierEntry("AACHEN");
  Put("AACHEN", "385", 1);  // dead space before the live entry
  CloseMultiplierStore();
  const std::string bytes = File();

  ASSERT_TRUE(OpenMultiplierStoreInMemory());
  ASSERT_NE(GetMultiplierEntry("AACHEN"), nullptr);
  EXPECT_EQ(GetMultiplierEntry("AACHEN")->MultiplierText(), "385");
  EXPECT_EQ(GetMultiplierEntry("BERLIN")->RefCount(), 2);
  EXPECT_EQ(GetMultiplierEntry("CELLE"), nullptr);
  // The file may change beneath it: the look-ups are those of the moment
  // it was read.
  WriteAll(dir.Path("HEBESATZ.DAT"), "");
  EXPECT_EQ(GetMultiplierEntry("BERLIN")->MultiplierText(), "410");
  WriteAll(dir.Path("HEBESATZ.DAT"), bytes);
  CloseMultiplierStore();
  EXPECT_EQ(File(), bytes);

  for (const std::string& damaged : {std::string("Hebesaetze 1991\r\n"), bytes.substr(0, 20)}) {
    WriteAll(dir.Path("HEBESATZ.DAT"), damaged);
    EXPECT_FALSE(OpenMultiplierStoreInMemory());
    EXPECT_EQ(File(), damaged);
  }
  std::filesystem::remove(dir.Path("HEBESATZ.DAT"));
  EXPECT_FALSE(OpenMultiplierStoreInMemory());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("HEBESATZ.DAT")));
  EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// On a disk that is full but for the rest of the file's last block, the
// changes that fit are stored though the store cannot be packed; the one
// that does not fit is told, and the store read again then holds every
// change before it.
TEST(MultiplierStoreFullDiskTest, ChangesBeforeAFailedOneStayWhenTheStoreIsReadAgain) {
  dos::TempDirForTest dir;
  std::filesystem::create_directory(dir.Path("disk"));
  store_test::SmallDiskForTest disk(dir.Path("disk"), 256);
  if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
  store_hooks::ProgramDir = dir.Path("disk") + "/";
  std::vector<std::string> errors;
  store_hooks::ShowError = [&](const std::string& t) { errors.push_back(t); };
  ASSERT_TRUE(OpenMultiplierStore());
  TMultiplierEntry e;
  e.SetMultiplierText("400");
  for (int i = 0; i < 23; ++i) PutMultiplierEntry(e, "ORT" + std::to_string(i));
  CloseMultiplierStore();
  ASSERT_TRUE(OpenMultiplierStore());
  disk.Fill();
  std::string stored = "400";
  for (int i = 0; i < 40 && errors.empty(); ++i) {
    e.SetMultiplierText(std::to_string(500 + i));
    if (PutMultiplierEntry(e, "ORT1")) stored = e.MultiplierText();
  }
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_NE(stored, "400") << "no change fitted into the last block";
  ASSERT_NE(GetMultiplierEntry("ORT1"), nullptr);
  EXPECT_EQ(GetMultiplierEntry("ORT1")->MultiplierText(), stored);
  EXPECT_EQ(MultiplierStore()->Count(), 23);
  disk.Free();
  CloseMultiplierStore();
  ASSERT_TRUE(OpenMultiplierStore());
  ASSERT_NE(GetMultiplierEntry("ORT1"), nullptr);
  EXPECT_EQ(GetMultiplierEntry("ORT1")->MultiplierText(), stored);
  CloseMultiplierStore();
  store_hooks::ShowError = nullptr;
}

}  // namespace
