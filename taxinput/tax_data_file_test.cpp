/*
 * Checks the tax data file from both sides: the exact bytes on disk, and what stays in memory and
 * is reported when reading or writing fails. Each test works in a temporary program directory with
 * two companies, A and B, and sees messages through the store hooks. Some tests set CurrentCompany
 * and call load and save directly; others go through SwitchCompany and ShutdownCompanyStore, which
 * reach the same functions by way of CompanyTaxData. The records are program-wide, so a test loads
 * or switches before it relies on their contents.
 */
#include "taxinput/tax_data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "common/cp_literal.h"
#include "common/small_disk_for_test.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "companies/company_commands.h"
#include "companies/company_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "settings/settings_file.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

// Collects status and error messages in one list, in the order they arrive, so that a test can
// compare the sequence of steps as well as their number.
class TaxDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    // Texts become their own key numbers, so reading the tax data shows as "status 5" and saving
    // as "status 17", whatever the wording.
    store_hooks::Text = [](int key) { return std::to_string(key); };
    store_hooks::ShowStatusMessage = [this](const std::string& t) { events.push_back("status " + t); };
    store_hooks::ShowError = [this](const std::string&) { events.push_back("error"); };
    CurrentCompany.clear();
    // Also registers the stream types that the holder test needs.
    ConnectCompanyTaxData();
    AddCompany("A");
    AddCompany("B");
  }
  // The hooks capture this fixture or a test's local list, so they must be gone before another
  // test runs.
  void TearDown() override {
    store_hooks::Text = nullptr;
    store_hooks::ShowStatusMessage = nullptr;
    store_hooks::ShowError = nullptr;
    CompanyTaxData = {};
  }
  // Gives the company a directory and a master file; its tax data file is absent until a test or a
  // save creates it.
  void AddCompany(const std::string& name) {
    dir.MakeDir(name + ".MAN");
    TCompanyMasterRec r;
    r.SetShortName(name);
    WriteAll(dir.Path(name + ".MAN/FISTAMM.GST"),
             Hex("BD 0B") + std::string(r.Bytes().begin(), r.Bytes().end()));
  }
  std::string Dat(const std::string& name) const {
    return dir.Path(name + ".MAN/TARVOPG.DAT");
  }

  dos::TempDirForTest dir;
  std::vector<std::string> events;
};

TEST_F(TaxDataFileTest, DefaultsSavedAsTheFileLayout) {
  CurrentCompany = "A";
  LoadCompanyTaxData();
  EXPECT_EQ(CurrentEarnings.Reductions(2), 140);
  ASSERT_TRUE(SaveCompanyTaxData());
  std::string expected(kTaxDataFileSize, '\0');
  // Item 2 of the reductions starts at byte 158 and is the one default that is not zero. 140 fits
  // its low byte, but not a signed char, hence the cast.
  expected[158] = static_cast<char>(140);
  EXPECT_EQ(ReadAll(Dat("A")), expected);
}

TEST_F(TaxDataFileTest, SaveAndLoadReproduceEveryByte) {
  CurrentCompany = "A";
  LoadCompanyTaxData();
  // Negative numbers, texts and stamps in both records, with values at the first and last fields,
  // would show a shifted offset or a wrong byte order: -1234567 is FFED2979 in hex, stored as 79
  // 29 ED FF.
  CurrentEarnings.SetProfit(-1234567);
  CurrentEarnings.SetLossCarryForward(5000);
  CurrentEarnings.SetProfitAdjustments(15, 7);
  CurrentEarnings.SetAdditionsText("      1.000 ");
  CurrentEarnings.SetAdditions(6, 1000);
  CurrentEarnings.SetReductions(15, -3);
  CurrentEarnings.SetStamp(0x1C654321);
  CurrentCapital.SetCapitalValue(250000);
  CurrentCapital.SetCapitalReductionsText("          7-");
  CurrentCapital.SetCapitalReductions(7, -7);
  CurrentCapital.SetStamp(0x1C650000);
  ASSERT_TRUE(SaveCompanyTaxData());
  const std::string saved = ReadAll(Dat("A"));
  ASSERT_EQ(saved.size(), kTaxDataFileSize);
  EXPECT_EQ(saved.substr(0, 8), Hex("79 29 ED FF 88 13 00 00"));
  EXPECT_EQ(saved.substr(210, 8), Hex("FD FF FF FF 21 43 65 1C"));
  EXPECT_EQ(saved.substr(218, 4), Hex("90 D0 03 00"));

  // Loading overwrites the program-wide records, so copies are needed to compare with.
  const TEarningsRecord e = CurrentEarnings;
  const TCapitalRecord c = CurrentCapital;
  LoadCompanyTaxData();
  EXPECT_EQ(CurrentEarnings, e);
  EXPECT_EQ(CurrentCapital, c);
  ASSERT_TRUE(SaveCompanyTaxData());
  EXPECT_EQ(ReadAll(Dat("A")), saved);
}

TEST_F(TaxDataFileTest, ShortFileFillsTheRecordsFromTheStart) {
  std::string bytes(kTaxDataFileSize, '\x11');
  // 222 bytes are the 218 of the earnings record and the first four of the capital record, which
  // hold the capital value; what follows must stay at its defaults.
  WriteAll(Dat("A"), bytes.substr(0, 222));
  CurrentCompany = "A";
  LoadCompanyTaxData();
  EXPECT_EQ(CurrentEarnings.Reductions(2), 0x11111111);
  EXPECT_EQ(CurrentCapital.CapitalValue(), 0x11111111);
  EXPECT_EQ(CurrentCapital.CapitalAdditionsText(), "");
  EXPECT_EQ(CurrentCapital.Stamp(), 0u);
}

TEST_F(TaxDataFileTest, SwitchWritesTheOpenCompanyBeforeReadingTheNext) {
  ASSERT_TRUE(SwitchCompany("A"));
  CurrentEarnings.SetProfit(111);
  // The first four bytes are the profit, so B is recognised by 0x02020202.
  WriteAll(Dat("B"), std::string(4, '\x02') + std::string(kTaxDataFileSize - 4, '\0'));
  events.clear();

  ASSERT_TRUE(SwitchCompany("B"));
  // The save of A (17) must come before the reading (5), since loading replaces the records that
  // A's changes are held in.
  EXPECT_EQ(events, (std::vector<std::string>{"status 12", "status 17", "status 5", "status 5",
                                              "status 7"}));
  EXPECT_EQ(ReadAll(Dat("A")).substr(0, 4), Hex("6F 00 00 00"));
  EXPECT_EQ(ReadAll(dir.Path("TARVOPG.CFG")).substr(0, 2), Hex("01 41"));
  EXPECT_EQ(CurrentCompany, "B");
  EXPECT_EQ(CurrentEarnings.Profit(), 0x02020202);
}

TEST_F(TaxDataFileTest, FailedSaveKeepsTheRecordsAndStopsTheSwitch) {
  ASSERT_TRUE(SwitchCompany("A"));
  CurrentEarnings.SetProfit(111);
  // Made only after A was loaded without a file, so A does not count as unreadable and the save is
  // really tried.
  std::filesystem::create_directory(Dat("A"));  // the file cannot be replaced
  events.clear();

  // F2 shows the error and keeps the records.
  CmSaveCompany();
  EXPECT_EQ(CurrentEarnings.Profit(), 111);
  EXPECT_EQ(std::count(events.begin(), events.end(), "error"), 1);

  // The switch saves A first and gives up when that fails; otherwise loading B would wipe out the
  // unsaved profit.
  EXPECT_FALSE(SwitchCompany("B"));
  EXPECT_EQ(CurrentCompany, "A");
  EXPECT_EQ(CurrentEarnings.Profit(), 111);
  EXPECT_EQ(std::count(events.begin(), events.end(), "error"), 2);

  // At shut-down the error is shown and the shut-down goes on.
  ShutdownCompanyStore();
  EXPECT_EQ(std::count(events.begin(), events.end(), "error"), 3);
}

// Zeros shown for a file that is there but cannot be read would pass for the
// company's figures; the user is told, and the file is not replaced by them.
TEST_F(TaxDataFileTest, AnUnreadableFileIsReportedWhenTheCompanyBecomesCurrent) {
  std::vector<std::string> errors;
  store_hooks::ShowError = [&](const std::string& t) { errors.push_back(t); };
  // Filled with ones, so that B's profit cannot be mistaken for the zero of A's defaults.
  WriteAll(Dat("B"), std::string(kTaxDataFileSize, '\x01'));
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"directory", [&] { std::filesystem::create_directory(Dat("A")); }},
      {"no permission", [&] {
         WriteAll(Dat("A"), std::string(kTaxDataFileSize, '\x07'));
         std::filesystem::permissions(Dat("A"), std::filesystem::perms::none);
       }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left, be it a file or an empty directory; an absent one is no
    // error.
    std::filesystem::remove(Dat("A"));
    c.spoil();
    if (::getuid() == 0 && std::string(c.what) == "no permission") continue;  // root reads all
    errors.clear();
    // The switch succeeds although the load reports failure: the company opens with the defaults
    // and a single message.
    ASSERT_TRUE(SwitchCompany("A")) << c.what;
    EXPECT_EQ(CurrentCompany, "A");
    EXPECT_EQ(CurrentEarnings.Profit(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"\3Die Steuerdaten von A\rsind nicht lesbar."})
        << c.what;
    ASSERT_TRUE(SwitchCompany("B")) << c.what;  // saving A's defaults is left out
    EXPECT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(CurrentEarnings.Profit(), 0x01010101);
    std::filesystem::permissions(Dat("A"), std::filesystem::perms::owner_all);
  }
}

// The end of the run on a full disk: what the file holds already (as read
// whole, or as stored) is not written again, so nothing is reported; a
// change, or a short file, is written, and its failure names the file and
// why.
TEST_F(TaxDataFileTest, AtTheEndOnlyWhatTheFileDoesNotHoldIsWritten) {
  store_test::SmallDiskForTest disk(dir.Path("A.MAN"), 64);
  if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
  AddCompany("A");  // on the small disk now
  std::vector<std::string> errors;
  store_hooks::ShowError = [&](const std::string& t) { errors.push_back(t); };
  const std::string failed =
      "\3Die Datei A.MAN\\TARVOPG.DAT kann nicht geschrieben werden: Datenträger voll."
      "\r\3Die Steuerdaten von A sind nicht gespeichert."_cp;

  // No file yet, so the save below is what first makes the disk contents known.
  ASSERT_TRUE(SwitchCompany("A"));
  CurrentEarnings.SetProfit(5);
  ASSERT_TRUE(SaveCompanyTaxData());
  const std::string stored = ReadAll(Dat("A"));
  disk.Fill();
  ShutdownCompanyStore();  // as stored
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Loading forgets the remembered bytes and takes them anew from the whole file, so the next
  // shut-down again finds nothing to write.
  LoadCompanyTaxData();
  ShutdownCompanyStore();  // as read
  EXPECT_TRUE(errors.empty()) << errors.front();

  // One changed field makes the bytes differ, so the write is tried; it fails and leaves the old
  // file as it was.
  CurrentEarnings.SetProfit(6);
  ShutdownCompanyStore();
  EXPECT_EQ(errors, std::vector<std::string>{failed});
  EXPECT_EQ(ReadAll(Dat("A")), stored);

  errors.clear();
  disk.Free();
  // The missing end is at defaults anyway, so the records equal the stored ones. The write is
  // still due, because a short file does not count as known contents.
  WriteAll(Dat("A"), stored.substr(0, 222));
  LoadCompanyTaxData();
  disk.Fill();
  ShutdownCompanyStore();  // a short file is made whole
  EXPECT_EQ(errors, std::vector<std::string>{failed});
  disk.Free();
  ShutdownCompanyStore();
  EXPECT_EQ(ReadAll(Dat("A")), stored);
}

TEST_F(TaxDataFileTest, WriterKilledHalfWayLeavesTheOldFile) {
  CurrentCompany = "A";
  LoadCompanyTaxData();
  ASSERT_TRUE(SaveCompanyTaxData());
  const std::string old = ReadAll(Dat("A"));
  CurrentEarnings.SetProfit(42);
  // The limit of 100 bytes lies below the 298 of the file, so the writer dies in the middle of its
  // write. A result above 128 is the usual sign of an end by signal.
  EXPECT_GT(store_test::RunWithFileSizeLimit(100, store_test::OnLimit::Killed,
                                             [] { return SaveCompanyTaxData(); }),
            128);
  EXPECT_EQ(ReadAll(Dat("A")), old);
}

TEST_F(TaxDataFileTest, NoCompanyOpenWritesNothing) {
  // Without a company, loading only sets the defaults, and saving counts as successful while the
  // typed profit stays in memory.
  LoadCompanyTaxData();
  CurrentEarnings.SetProfit(5);
  EXPECT_TRUE(SaveCompanyTaxData());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("TARVOPG.DAT")));
  EXPECT_EQ(CurrentEarnings.Profit(), 5);
}

TEST_F(TaxDataFileTest, HoldersStoreTheRecordBytesAfterTheTypeWord) {
  TEarningsHolder e;
  EXPECT_EQ(e.Rec.Reductions(2), 140);
  TMemoryStream s;
  s.Put(&e);
  TCapitalHolder c;
  c.Rec.SetCapitalValue(-1);
  s.Put(&c);
  const std::string bytes = s.Bytes();
  // Each holder adds a two-byte type word to its record. 3125 is 0C35 in hex, stored low byte
  // first; the second word, 3015, begins at 2 + 218 = 220.
  ASSERT_EQ(bytes.size(), 2 + 218 + 2 + 80u);
  EXPECT_EQ(bytes.substr(0, 2), Hex("35 0C"));
  EXPECT_EQ(bytes.substr(220, 6), Hex("C7 0B FF FF FF FF"));

  TMemoryStream in(bytes);
  auto back = in.GetAs<TEarningsHolder>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Rec, e.Rec);
}

}  // namespace
