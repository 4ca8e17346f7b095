#include "install/install_script.h"

#include <gtest/gtest.h>

#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

using store_test::Hex;

// An INSTALL.INI around the stream form of one object: the resource file's
// header, the object at 12, the index with the one key and the trailer.
std::string ScriptFile(const std::string& object, const std::string& key = "INSTALLDATA") {
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const uint32_t indexPos = 12 + static_cast<uint32_t>(object.size());
  const std::string index = Hex("01 00 08 00 08 00") + u32(12) +
                            u32(static_cast<uint32_t>(object.size())) +
                            static_cast<char>(key.size()) + key + '\0';
  const uint32_t end = indexPos + static_cast<uint32_t>(index.size());
  return "FBPR" + u32(end) + u32(indexPos) + object + index + "FBBL" + u32(end + 8);
}

// The script with one file entry; the parts can be swapped for the cases.
std::string Script(const std::string& fileName = "08 74 61 72 76 6F 70 67 00",  // tarvopg
                   const std::string& subDir = "00", const std::string& count = "01 00") {
  return Hex("55 0F"                          // TInstallData
             "00"                             // FirstText, nil
             "06 54 61 72 76 6F 00"           // ProductName "Tarvo"
             "01 00"                          // ProductSuffix, empty
             "07 5C 54 41 52 56 4F 00"        // DefaultTargetDir "\TARVO"
             "04 41 00 42 00"                 // RightsHolder "A", ends at its zero
             + count +                        // FileCount
             "32 00 01 00 0A 00 0A 00"        // TCollection: count 1, limit, delta
             "54 0F" + fileName + subDir +    // TInstallFile
             "00 10 00 00"                    // FileSize 4096
             "01");                           // Required
}

bool Reads(const std::string& bytes) {
  return ReadInstallScriptFrom(std::make_unique<TMemoryStream>(bytes));
}

TEST(InstallScriptTest, ReadsTextsAndEntriesWithBothEmptyForms) {
  ASSERT_TRUE(Reads(ScriptFile(Script())));
  const TInstallData& d = *InstallData;
  EXPECT_EQ(d.FirstText, "");
  EXPECT_EQ(d.ProductName, "Tarvo");
  EXPECT_EQ(d.ProductSuffix, "");
  EXPECT_EQ(d.DefaultTargetDir, "\\TARVO");
  EXPECT_EQ(d.RightsHolder, "A");
  ASSERT_EQ(d.FileCount, 1);
  EXPECT_EQ(d.File(0).FileName, "tarvopg");
  EXPECT_EQ(d.File(0).SubDir, "");
  EXPECT_EQ(d.File(0).FileSize, 4096);
  EXPECT_EQ(d.File(0).Required, 1);
  DisposeInstallScript();
  EXPECT_EQ(InstallData, nullptr);
}

TEST(InstallScriptTest, AcceptsSubdirectoriesBelowTheTarget) {
  const char* subDirs[] = {"09 42 45 49 53 50 49 45 4C 00",   // BEISPIEL
                           "06 41 5C 42 2E 43 00",            // A\B.C
                           "05 41 2E 2E 42 00"};              // A..B, a name, not a step up
  for (const char* subDir : subDirs) EXPECT_TRUE(Reads(ScriptFile(Script(
      "08 74 61 72 76 6F 70 67 00", subDir)))) << subDir;
}

TEST(InstallScriptTest, RefusesEntriesThatWouldLeaveTheTarget) {
  const struct {
    const char* fileName;
    const char* subDir;
  } cases[] = {
      {"01 00", "00"},                    // empty name
      {"02 2E 00", "00"},                 // "."
      {"03 2E 2E 00", "00"},              // ".."
      {"04 41 5C 42 00", "00"},           // A\B
      {"04 41 2F 42 00", "00"},           // A/B
      {"04 43 3A 42 00", "00"},           // C:B
      {"03 41 0A 00", "00"},              // a control code
      {"02 41 00", "03 2E 2E 00"},        // SubDir ".."
      {"02 41 00", "02 2E 00"},           // SubDir "."
      {"02 41 00", "06 41 5C 2E 2E 5C 00"},  // A\..\ .
      {"02 41 00", "05 5C 45 54 43 00"},  // \ETC
      {"02 41 00", "03 43 3A 00"},        // C:
      {"02 41 00", "04 41 2F 42 00"},     // A/B
  };
  for (const auto& c : cases)
    EXPECT_FALSE(Reads(ScriptFile(Script(c.fileName, c.subDir)))) << c.fileName << " " << c.subDir;
  EXPECT_EQ(InstallData, nullptr);
}

TEST(InstallScriptTest, FileCountMustLieWithinTheEntries) {
  EXPECT_FALSE(Reads(ScriptFile(Script("02 41 00", "00", "FF FF"))));
  EXPECT_FALSE(Reads(ScriptFile(Script("02 41 00", "00", "02 00"))));
  // Fewer visited than stored: only those are installed.
  ASSERT_TRUE(Reads(ScriptFile(Script("02 41 00", "00", "00 00"))));
  EXPECT_EQ(InstallData->FileCount, 0);
}

TEST(InstallScriptTest, DamagedOrMissingScriptsAreDefective) {
  const std::string good = ScriptFile(Script());
  EXPECT_FALSE(Reads(good.substr(0, good.size() / 2)));      // cut short
  EXPECT_FALSE(Reads(ScriptFile(Script(), "OTHERKEY")));      // no INSTALLDATA
  std::string alien = Script();
  alien[alien.find(Hex("54 0F"))] = 0x77;                     // unregistered item type
  EXPECT_FALSE(Reads(ScriptFile(alien)));
  EXPECT_FALSE(Reads(ScriptFile(Hex("32 00 00 00 00 00 00 00"))));  // not a TInstallData
  EXPECT_FALSE(Reads(""));
  dos::TempDirForTest dir;
  EXPECT_FALSE(ReadInstallScript(dir.Dir()));
  // Found whatever the letter case of its name.
  store_test::WriteAll(dir.Path("install.ini"), good);
  EXPECT_TRUE(ReadInstallScript(dir.Dir()));
  EXPECT_EQ(StreamError, nullptr);
}

TEST(InstallScriptTest, StoreWritesTheFormLoadReads) {
  TInstallData d;
  d.ProductName = "Tarvo";
  d.DefaultTargetDir = "\\TARVO";
  d.RightsHolder = "A";
  d.Files = std::make_unique<TCollection>(10, 10);
  d.AddFile(std::make_unique<TInstallFile>("tarvopg", "", 4096, true));
  RegisterInstallTypes();
  TMemoryStream s;
  s.Put(&d);
  // Empty texts are written as 01 00.
  EXPECT_EQ(::ToHex(s.Bytes()),
            ::ToHex(Hex("55 0F 01 00 06 54 61 72 76 6F 00 01 00 07 5C 54 41 52 56 4F 00"
                                  "02 41 00 01 00 32 00 01 00 0A 00 0A 00"
                                  "54 0F 08 74 61 72 76 6F 70 67 00 01 00 00 10 00 00 01")));

  dos::TempDirForTest dir;
  ASSERT_TRUE(WriteInstallScript(d, dir.Path("INSTALL.INI")));
  EXPECT_EQ(store_test::ReadAll(dir.Path("INSTALL.INI")), ScriptFile(s.Bytes()));
}

}  // namespace
