/*
 * Checks the company store against real directories and files in a temporary program directory.
 * The fixture points the store's hooks at vectors, so a test can compare error messages, company
 * lines and status texts along with the files and the globals CurrentCompany and CurrentMaster.
 * Master files are built as bytes by MasterFixture and MasterWith and put on disk by AddCompany.
 * Since the store's state is global, SetUp resets it before each test.
 */
#include "companies/company_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/collection.h"
#include "platform/tv/stream.h"
#include "settings/settings_file.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

// FISTAMM.GST of company ACME: type 3005, then the 172-byte record.
std::string MasterFixture() {
  std::string f = Hex("BD 0B") + std::string(172, '\0');
  // Offsets count from the start of the record, hence the 2 for the type word. Each replacement is
  // as long as what it covers, so the size stays 174.
  auto at = [&f](std::size_t off, const std::string& bytes) {
    f.replace(2 + off, bytes.size(), bytes);
  };
  // A length byte comes first, then the characters: 04 and A, C, M, E.
  at(0, Hex("04 41 43 4D 45"));                                // ACME
  at(9, Hex("09 41 63 6D 65 20 47 6D 62 48"));                 // Acme GmbH
  at(40, Hex("0B 48 61 75 70 74 73 74 72 2E 20 31"));          // Hauptstr. 1
  at(71, Hex("05 38 30 33 33 31"));                            // 80331
  // 81 is the small ü of code page 437; the 9A in the next line is the capital one.
  at(102, Hex("07 4D 81 6E 63 68 65 6E"));                     // München
  at(133, Hex("07 4D 9A 4E 43 48 45 4E"));                     // MÜNCHEN
  // Low byte first from offset 164: half rates 1, allowance class 2, last change 12345678 hex.
  at(164, Hex("01 00  02 00  78 56 34 12"));
  return f;
}

std::string MasterWith(const std::string& shortName, const std::string& line1) {
  TCompanyMasterRec r;
  r.SetShortName(shortName);
  r.SetLine1(line1);
  r.SetLine2("Köln"_cp);
  std::string f = Hex("BD 0B");
  f.append(reinterpret_cast<const char*>(r.Bytes().data()), r.Bytes().size());
  return f;
}

class CompanyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    store_hooks::ShowError = [this](const std::string& t) { errors.push_back(t); };
    store_hooks::CompanyChanged = [this](const std::string* t) {
      companyLines.push_back(t ? *t : "<none>");
    };
    // Returns the key itself as digits, so a status text shows which message was asked for.
    store_hooks::Text = [](int key) { return std::to_string(key); };
    store_hooks::ShowStatusMessage = [this](const std::string& t) { statuses.push_back(t); };
    CurrentCompany.clear();
    CurrentMaster.Clear();
    CompanyTaxData = {};
    RegisterCompanyMaster();
  }
  void TearDown() override {
    // The lambda holds this fixture's address and must not outlive it; the same goes for
    // CompanyChanged and ShowStatusMessage.
    store_hooks::ShowError = nullptr;
    store_hooks::CompanyChanged = nullptr;
    store_hooks::Text = nullptr;
    store_hooks::ShowStatusMessage = nullptr;
  }
  void AddCompany(const std::string& hostDir, const std::string& master) {
    dir.MakeDir(hostDir);
    WriteAll(dir.Path(hostDir + "/FISTAMM.GST"), master);
  }

  dos::TempDirForTest dir;
  std::vector<std::string> errors;
  std::vector<std::string> companyLines;
  std::vector<std::string> statuses;
};

TEST_F(CompanyStoreTest, MasterFileReadFieldByFieldAndWrittenBackByteForByte) {
  AddCompany("acme.man", MasterFixture());  // found whatever the letter case
  ASSERT_TRUE(ReadMaster("ACME"));
  EXPECT_EQ(CurrentMaster.ShortName(), "ACME");
  EXPECT_EQ(CurrentMaster.Line1(), "Acme GmbH");
  EXPECT_EQ(CurrentMaster.Line2(), "Hauptstr. 1");
  EXPECT_EQ(CurrentMaster.Line4(), "München"_cp);
  EXPECT_EQ(CurrentMaster.Municipality(), "MÜNCHEN"_cp);
  EXPECT_TRUE(CurrentMaster.HalfRates());
  EXPECT_EQ(CurrentMaster.AllowanceClass(), 2);
  EXPECT_EQ(CurrentMaster.LastChange(), 0x12345678u);

  // ReadMaster does not set CurrentCompany. Set here, it makes WriteMaster take the record as the
  // open company's and write into its existing directory.
  CurrentCompany = "ACME";
  // Without the old file, the bytes compared below can only come from the write.
  std::filesystem::remove(dir.Path("acme.man/FISTAMM.GST"));
  ASSERT_TRUE(WriteMaster(TCompanyMaster(CurrentMaster)));
  EXPECT_EQ(ReadAll(dir.Path("acme.man/FISTAMM.GST")), MasterFixture());
  EXPECT_EQ(companyLines, std::vector<std::string>{"ACME \xB3 Acme GmbH Hauptstr. 1"});
  // The status line tells of the reading and the writing.
  EXPECT_EQ(statuses, (std::vector<std::string>{"7", "14"}));
}

TEST_F(CompanyStoreTest, FrameworkStreamReadsOurMasterFile) {
  AddCompany("ACME.MAN", MasterFixture());
  TDosStream s(dir.Path("ACME.MAN/FISTAMM.GST"), stOpenRead);
  // GetAs creates the object from the type word, which needs the registration done in SetUp.
  auto m = s.GetAs<TCompanyMaster>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Rec.Line1(), "Acme GmbH");
  TMemoryStream out;
  out.Put(m.get());
  EXPECT_EQ(out.Bytes(), MasterFixture());
}

TEST_F(CompanyStoreTest, DamagedMasterFilesAreNotRead) {
  // 173 bytes is one short of the full size; BE 0B is type 3006 instead of 3005.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short", MasterFixture().substr(0, 173)},
      {"other type", Hex("BE 0B") + MasterFixture().substr(2)},
  };
  AddCompany("ACME.MAN", MasterFixture());
  ASSERT_TRUE(ReadMaster("ACME"));
  for (const auto& c : cases) {
    WriteAll(dir.Path("ACME.MAN/FISTAMM.GST"), c.bytes);
    EXPECT_FALSE(ReadMaster("ACME")) << c.name;
    EXPECT_FALSE(CompanyListLine("ACME")) << c.name;
    EXPECT_EQ(CurrentMaster.Line1(), "Acme GmbH") << c.name;
  }
}

TEST_F(CompanyStoreTest, CompanyListHoldsOnlyReadableCompaniesWithValidNames) {
  AddCompany("ACME.MAN", MasterFixture());
  AddCompany("b.man", MasterWith("B", "Bäckerei Brot und Butter Gmbh & Co. KG"_cp));
  AddCompany("Z9.Man", MasterWith("Z9", "Zahn"));
  dir.MakeDir("NOMASTER.MAN");                                 // no master file
  AddCompany("TOO LONG.MAN", MasterWith("X", "x"));            // a blank
  AddCompany("NINECHARS.MAN", MasterWith("X", "x"));           // nine characters
  AddCompany("A.B.MAN", MasterWith("X", "x"));                 // two dots
  AddCompany("BAD.GST", MasterWith("X", "x"));                 // other extension
  WriteAll(dir.Path("Y.MAN"), "plain file");

  // The small b must still focus the item B, since names are compared without regard to case.
  CurrentCompany = "b";
  TCompanyListRec rec;
  EnumerateCompanies(rec);
  ASSERT_EQ(rec.Items->Count(), 3);
  EXPECT_EQ(*rec.Items->At(0), "ACME      Acme GmbH Hauptstr. 1");
  EXPECT_EQ(*rec.Items->At(1), "B         Bäckerei Brot und Butter Gmbh "_cp);
  EXPECT_EQ(*rec.Items->At(2), "Z9        Zahn Köln"_cp);
  EXPECT_EQ(rec.Focused, 1);
}

TEST_F(CompanyStoreTest, ShortNameSet) {
  // c is an int so that the loop can end; an unsigned char would wrap from 255 to 0.
  for (int c = 0; c < 256; ++c) {
    const bool allowed = (c >= 34 && c <= 39) || c == 45 || (c >= 48 && c <= 57) ||
                         (c >= 64 && c <= 90) || (c >= 94 && c <= 125) || c >= 127;
    EXPECT_EQ(IsShortNameChar(static_cast<unsigned char>(c)), allowed) << c;
  }
  EXPECT_FALSE(IsValidShortName(""));
  EXPECT_TRUE(IsValidShortName("MÜLLER12"_cp));
  EXPECT_FALSE(IsValidShortName("MUELLER12"));
  EXPECT_EQ(CompanyDirPath(".."), "");
  // 81 is ü in code page 437. The directory does not exist, so the path comes out in capitals, and
  // in the host's encoding.
  EXPECT_EQ(CompanyDirPath("M\x81LLER"), dir.Dir() + "MÜLLER.MAN");
}

TEST_F(CompanyStoreTest, FirstStartOpensNoCompany) {
  ASSERT_TRUE(SwitchCompany(""));
  EXPECT_EQ(CurrentCompany, "");
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("TARVOPG.CFG")));
  ShutdownCompanyStore();
  EXPECT_EQ(ReadAll(dir.Path("TARVOPG.CFG")).size(), kSettingsFileSize);
}

TEST_F(CompanyStoreTest, StartUpReopensTheStoredCompany) {
  AddCompany("ACME.MAN", MasterFixture());
  WriteSettings("acme");
  ASSERT_TRUE(SwitchCompany(""));
  EXPECT_EQ(CurrentCompany, "acme");
  EXPECT_EQ(CurrentMaster.Line1(), "Acme GmbH");
}

// The settings file may have been written by anything: only a name that
// could have been typed opens a company, and a switch to a named company
// does not give way to the stored one.
TEST_F(CompanyStoreTest, StoredNameOpensACompanyOnlyWhenValidAndNoneIsNamed) {
  AddCompany("ACME.MAN", MasterFixture());
  AddCompany("OTHER.MAN", MasterWith("OTHER", "Other AG"));
  const struct {
    const char* stored;
    const char* named;
    const char* open;
  } cases[] = {
      {"ACME", "", "ACME"},   {"ACME", "OTHER", "OTHER"}, {"../AB", "", ""},
      {"A BC", "", ""},       {"A*B", "", ""},            {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // An empty CurrentCompany keeps SwitchCompany from saving settings over the name stored in the
    // next line.
    CurrentCompany.clear();
    ASSERT_EQ(WriteSettings(c.stored), 0);
    ASSERT_TRUE(SwitchCompany(c.named));
    EXPECT_EQ(CurrentCompany, c.open);
  }
  EXPECT_TRUE(errors.empty());
}

// A switch writes the settings only when it leaves an open company: changes
// made while none is open give way to the stored settings.
TEST_F(CompanyStoreTest, SettingsChangedWithoutAnOpenCompanyAreNotKept) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "company open" : "no company open");
    AddCompany("ACME.MAN", MasterFixture());
    CurrentCompany = open ? "ACME" : "";
    MultiplierListOptionsBlock.SetListOrder(0);
    WriteSettings(CurrentCompany);
    // The file now holds 0 and memory 1. Leaving an open company saves the 1 before the settings
    // are read back; with none open the 0 replaces it.
    MultiplierListOptionsBlock.SetListOrder(1);
    ASSERT_TRUE(SwitchCompany("ACME"));
    EXPECT_EQ(CurrentCompany, "ACME");
    EXPECT_EQ(MultiplierListOptionsBlock.ListOrder(), open ? 1 : 0);
  }
}

TEST_F(CompanyStoreTest, UnreadableMasterLeavesNoCompanyOpenAndIsNotRetriedAtNextStart) {
  dir.MakeDir("GONE.MAN");
  WriteSettings("GONE");

  // True although the master file cannot be read: false is kept for tax data that could not be
  // saved.
  ASSERT_TRUE(SwitchCompany(""));
  EXPECT_EQ(CurrentCompany, "");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(companyLines, std::vector<std::string>{"<none>"});
  // This stores the empty CurrentCompany in place of GONE, which is why the second start raises no
  // error.
  ShutdownCompanyStore();

  errors.clear();
  ASSERT_TRUE(SwitchCompany(""));
  EXPECT_EQ(CurrentCompany, "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(CompanyStoreTest, WriteMasterOfTheOpenCompanyUsesItsDirectory) {
  AddCompany("ACME.MAN", MasterWith("../EVIL", "Acme"));  // a name nobody could type
  ASSERT_TRUE(SwitchCompany("ACME"));
  EXPECT_EQ(CurrentMaster.ShortName(), "ACME");
  // The name now differs from the directory's but equals the one in m, so IsOpenCompanysRecord
  // still matches and the file goes into ACME.MAN.
  CurrentMaster.SetShortName("OTHER");
  TCompanyMaster m(CurrentMaster);
  m.Rec.SetLine1("Acme AG");
  ASSERT_TRUE(WriteMaster(m));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("OTHER.MAN")));
  ASSERT_TRUE(ReadMaster("ACME"));
  EXPECT_EQ(CurrentMaster.Line1(), "Acme AG");
}

// ACME.MAN copied from BETA.MAN outside the program still names BETA. Open,
// it is ACME; a new company BETA made while it is open gets a master file of
// its own and leaves ACME's as it was.
TEST_F(CompanyStoreTest, CopiedDirectoryIsTheCompanyItsNameSays) {
  const std::string copied = MasterWith("BETA", "Acme");
  AddCompany("ACME.MAN", copied);
  ASSERT_TRUE(SwitchCompany("ACME"));
  EXPECT_EQ(CurrentMaster.ShortName(), "ACME");
  EXPECT_EQ(companyLines.size(), 0u);

  dir.MakeDir("BETA.MAN");
  TCompanyMaster fresh;
  // BETA matches neither CurrentCompany nor the corrected name in CurrentMaster, so the write goes
  // to BETA.MAN.
  fresh.Rec.SetShortName("BETA");
  fresh.Rec.SetLine1("Beta KG");
  ASSERT_TRUE(WriteMaster(fresh));
  EXPECT_EQ(ReadAll(dir.Path("ACME.MAN/FISTAMM.GST")), copied);
  EXPECT_EQ(ReadMasterRecord("BETA")->Line1(), "Beta KG");
  EXPECT_EQ(companyLines, std::vector<std::string>{"BETA \xB3 Beta KG "});
}

TEST_F(CompanyStoreTest, FailedWriteMasterChangesNothing) {
  AddCompany("ACME.MAN", MasterFixture());
  ASSERT_TRUE(SwitchCompany("ACME"));
  const TCompanyMasterRec before = CurrentMaster;

  TCompanyMaster edited(CurrentMaster);
  edited.Rec.SetLine1("Neu");
  // The limit of 10 bytes is less than the 174 a master file needs, so the write fails.
  EXPECT_EQ(store_test::RunWithFileSizeLimit(10, store_test::OnLimit::WriteFails, [&] {
              return !WriteMaster(edited) && CurrentMaster == before && errors.size() == 1;
            }),
            0);
  EXPECT_EQ(ReadAll(dir.Path("ACME.MAN/FISTAMM.GST")), MasterFixture());

  // A new company whose master file cannot be written leaves no directory.
  dir.MakeDir("NEU.MAN");
  TCompanyMaster fresh;
  fresh.Rec.SetShortName("NEU");
  // This record is not the open company's, so after the failed write WriteMaster removes the empty
  // directory.
  EXPECT_EQ(store_test::RunWithFileSizeLimit(10, store_test::OnLimit::WriteFails, [&] {
              return !WriteMaster(fresh) && CurrentMaster == before;
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("NEU.MAN")));

  // ... and one without a directory is refused.
  fresh.Rec.SetShortName("NODIR");
  // With no NODIR.MAN the write is not tried, and the result stays kPathNotFound.
  EXPECT_FALSE(WriteMaster(fresh));
  EXPECT_EQ(CurrentMaster, before);
}

}  // namespace
