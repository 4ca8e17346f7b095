/*
 * Runs the reader and the writer against real files in a temporary directory. The first test fixes
 * the layout byte for byte against kFixture; the others start from a missing, damaged, unreadable
 * or out-of-range file and check both the result and what is on disk afterwards. The last one goes
 * through the company functions, which need the global program directory set.
 */
#include "taxlaw/gewst08_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

// Eight zero bytes for each field, so the fixture's parts add up to 8 + 31 * 8 = 256.
std::string Zeros(int fields) { return std::string(8 * static_cast<std::size_t>(fields), '\0'); }

// EZ 2024, Profit -2, DebtCharges 0x0504030201, Multiplier 380 and a
// reserved field 30 some later version may use.
const std::string kFixture = Hex("47 53 30 38 01 00 E8 07") +  // "GS08", 1, 2024
                             Hex("FE FF FF FF FF FF FF FF") +  // 0 Profit
                             Hex("01 02 03 04 05 00 00 00") +  // 1 DebtCharges
                             Zeros(21) +                        // 2-22
                             Hex("7C 01 00 00 00 00 00 00") +  // 23 Multiplier
                             Zeros(6) +                         // 24-29
                             Hex("11 22 33 44 55 66 77 88");   // 30 reserved

// Each test gets its own fixture object and so its own temporary directory; a file left by one
// test is not seen by another.
class GewSt08FileTest : public ::testing::Test {
 protected:
  std::string File() const { return dir.Path("GEWST08.DAT"); }
  dos::TempDirForTest dir;
};

TEST_F(GewSt08FileTest, BytesAsLaidOutAndKeptAsRead) {
  ASSERT_EQ(kFixture.size(), 256u);
  TGewSt08Record rec = NewGewSt08Record(2024);
  rec.SetProfit(-2);
  rec.SetDebtCharges(0x0504030201);
  rec.SetMultiplier(380);
  // The highest bit is set, so the field is negative as a signed number. All eight bytes differ,
  // which shows up a swap of the two 32-bit halves or of bytes within them.
  rec.SetAmount(30, static_cast<std::int64_t>(0x8877665544332211ULL));
  ASSERT_EQ(WriteGewSt08File(File(), rec, false).Status, TGewSt08WriteStatus::Written);
  EXPECT_EQ(ReadAll(File()), kFixture);

  // The default year differs from the file's 2024 on purpose: the Year check below would otherwise
  // pass even if the default had replaced it.
  const TGewSt08ReadResult in = ReadGewSt08File(File(), 2026);
  EXPECT_EQ(in.Status, TGewSt08Status::Ok);
  EXPECT_TRUE(in.Refused.empty());
  EXPECT_EQ(in.Path, File());
  EXPECT_EQ(in.Record.Year(), 2024);
  EXPECT_EQ(in.Record.Profit(), -2);
  EXPECT_EQ(in.Record.DebtCharges(), 0x0504030201);
  EXPECT_EQ(in.Record.Multiplier(), 380);
  // Written back as read, reserved field included.
  ASSERT_EQ(WriteGewSt08File(File(), in.Record, false).Status, TGewSt08WriteStatus::Written);
  EXPECT_EQ(ReadAll(File()), kFixture);
}

TEST_F(GewSt08FileTest, MissingFileIsEmptyValuesOfTheDefaultYear) {
  const TGewSt08ReadResult in = ReadGewSt08File(File(), 2026);
  EXPECT_EQ(in.Status, TGewSt08Status::Missing);
  EXPECT_EQ(in.Record, NewGewSt08Record(2026));
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(ReadGewSt08File(File()).Record.Year(), DefaultGewSt08Year());
}

TEST_F(GewSt08FileTest, DamagedFilesAreNamedAndNeverOverwrittenUnlessStartingFromEmpty) {
  std::string otherVersion = kFixture;
  // Byte 4 is the low byte of the little-endian version, so this file says version 2.
  otherVersion[4] = 2;
  std::string otherMagic = kFixture;
  // Turns "GS08" into "GS09", to show that the last character of the magic is compared too.
  otherMagic[3] = '9';
  const struct {
    const char* what;
    std::string bytes;
    TGewSt08Problem problem;
  } cases[] = {
      {"empty", "", TGewSt08Problem::WrongSize},
      {"short by one byte", kFixture.substr(0, 255), TGewSt08Problem::WrongSize},
      {"long by one byte", kFixture + "x", TGewSt08Problem::WrongSize},
      {"a foreign file", std::string(256, 'A'), TGewSt08Problem::WrongMagic},
      {"another magic", otherMagic, TGewSt08Problem::WrongMagic},
      {"another version", otherVersion, TGewSt08Problem::WrongVersion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed in each turn, since the turn before ended with a sound file in this place.
    WriteAll(File(), c.bytes);
    const TGewSt08ReadResult in = ReadGewSt08File(File(), 2026);
    EXPECT_EQ(in.Status, TGewSt08Status::Damaged);
    EXPECT_EQ(in.Problem, c.problem);
    // Holds for the long case as well: 257 bytes are just what the reader asks for at most.
    EXPECT_EQ(in.Size, c.bytes.size());
    EXPECT_EQ(in.Path, File());
    EXPECT_EQ(in.Record, NewGewSt08Record(2026));

    TGewSt08Record rec = NewGewSt08Record(2025);
    rec.SetProfit(1);
    // The refusal must leave the bytes as they were; only the same call with startFromEmpty true
    // gets through.
    EXPECT_EQ(WriteGewSt08File(File(), rec, false).Status, TGewSt08WriteStatus::KeptDamaged);
    EXPECT_EQ(ReadAll(File()), c.bytes);
    EXPECT_EQ(WriteGewSt08File(File(), rec, true).Status, TGewSt08WriteStatus::Written);
    EXPECT_EQ(ReadGewSt08File(File()).Record, rec);
  }
}

TEST_F(GewSt08FileTest, SomethingUnreadableInItsPlaceIsDamagedAndKept) {
  // A directory is found by stat but cannot be read as a file, which leads to NotReadable instead
  // of Missing.
  std::filesystem::create_directory(File());
  const TGewSt08ReadResult in = ReadGewSt08File(File(), 2026);
  EXPECT_EQ(in.Status, TGewSt08Status::Damaged);
  EXPECT_EQ(in.Problem, TGewSt08Problem::NotReadable);
  EXPECT_EQ(WriteGewSt08File(File(), in.Record, false).Status, TGewSt08WriteStatus::KeptDamaged);
  // Even when the user chose empty values, a directory is not replaced.
  const TGewSt08WriteResult w = WriteGewSt08File(File(), in.Record, true);
  // startFromEmpty skips the judging of the old file, so this failure comes from the write itself.
  EXPECT_EQ(w.Status, TGewSt08WriteStatus::Failed);
  EXPECT_EQ(w.DosError, atomic_file::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(GewSt08FileTest, ValuesOutOfRangeCountAsZeroAndAreNamed) {
  // One past kMaxYear; the amounts below likewise lie just outside or exactly on their limits.
  TGewSt08Record rec = NewGewSt08Record(2100);
  rec.SetProfit(TGewSt08Record::kMaxAmount + 1);
  rec.SetDebtCharges(-1);
  rec.SetAnnuities(TGewSt08Record::kMaxAmount);  // the largest allowed stays
  rec.SetMultiplier(10000);
  rec.SetAmount(24, -7);  // reserved: kept whatever it holds
  WriteAll(File(), std::string(rec.Bytes().begin(), rec.Bytes().end()));

  const TGewSt08ReadResult in = ReadGewSt08File(File(), 2026);
  EXPECT_EQ(in.Status, TGewSt08Status::Ok);
  // The Year leads because it is judged before the amounts, which follow by field number.
  EXPECT_EQ(RefusedFieldNames(in.Refused), "Year, Profit, DebtCharges, Multiplier");
  EXPECT_EQ(in.Record.Year(), 2026);
  EXPECT_EQ(in.Record.Profit(), 0);
  EXPECT_EQ(in.Record.DebtCharges(), 0);
  EXPECT_EQ(in.Record.Annuities(), TGewSt08Record::kMaxAmount);
  EXPECT_EQ(in.Record.Multiplier(), 0);
  EXPECT_EQ(in.Record.Amount(24), -7);
  EXPECT_EQ(GewSt08FieldInfo(TGewSt08Record::kProfit).Min, -TGewSt08Record::kMaxAmount);
}

TEST_F(GewSt08FileTest, AFailedWriteLeavesTheOldFile) {
  WriteAll(File(), kFixture);
  // The limit of 100 bytes is below the record's 256, so the new contents cannot be written in
  // full.
  const int rc = store_test::RunWithFileSizeLimit(100, store_test::OnLimit::WriteFails, [&] {
    return WriteGewSt08File(File(), NewGewSt08Record(2025), false).Status ==
           TGewSt08WriteStatus::Written;
  });
  EXPECT_NE(rc, 0);
  EXPECT_EQ(ReadAll(File()), kFixture);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Dir())) ++entries;
  // The one entry is GEWST08.DAT itself.
  EXPECT_EQ(entries, 1);  // no temporary file left
}

TEST_F(GewSt08FileTest, CompanyFileLivesInItsDirectory) {
  store_hooks::ProgramDir = dir.Dir();
  dir.MakeDir("a.man");
  // The directory was made in lower case, and the path for "A" has to name it as it is on disk.
  EXPECT_EQ(CompanyGewSt08Path("A"), dir.Path("a.man/GEWST08.DAT"));
  // A name with a space is invalid and gives the empty path on which the last checks rely.
  EXPECT_EQ(CompanyGewSt08Path("A B"), "");
  ASSERT_EQ(WriteCompanyGewSt08("A", NewGewSt08Record(2024), false).Status,
            TGewSt08WriteStatus::Written);
  EXPECT_EQ(ReadCompanyGewSt08("A").Status, TGewSt08Status::Ok);
  const TGewSt08ReadResult bad = ReadCompanyGewSt08("A B");
  EXPECT_EQ(bad.Status, TGewSt08Status::Damaged);
  // Failed and not KeptDamaged: the writer turns an empty path away before it looks at any file.
  EXPECT_EQ(WriteCompanyGewSt08("A B", bad.Record, true).Status, TGewSt08WriteStatus::Failed);
  // The hook is global and would otherwise still name this test's directory in later tests.
  store_hooks::ProgramDir.clear();
}

}  // namespace
