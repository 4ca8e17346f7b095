#include "shell/text_table.h"

#include <gtest/gtest.h>

#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_file.h"

namespace {

// A resource file with one string list under the given name.
void WriteResourceFile(const std::string& path, const std::string& name) {
  RegisterStringLists();
  TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 1024));
  TStrListMaker maker;
  maker.Put(1, "eins");
  maker.Put(17, " Steuerdaten werden gespeichert...");
  rf.Put(&maker, name);
}

TEST(TextTableTest, GivesTextsByKeyAndEmptyForMissingOnes) {
  dos::TempDirForTest dir;
  WriteResourceFile(dir.Path("TARVOPG.RES"), "STRINGS");
  OpenTextTable(dir.Path("TARVOPG.RES"));
  ASSERT_NE(TextTable, nullptr);
  EXPECT_EQ(Text(1), "eins");
  EXPECT_EQ(Text(17), " Steuerdaten werden gespeichert...");
  EXPECT_EQ(Text(2), "");
  CloseTextTable();
  EXPECT_EQ(TextTable, nullptr);
  EXPECT_EQ(Text(1), "");
}

TEST(TextTableTest, FileWithoutTheListGivesAnEmptyTable) {
  dos::TempDirForTest dir;
  WriteResourceFile(dir.Path("TARVOPG.RES"), "OTHER");
  OpenTextTable(dir.Path("TARVOPG.RES"));
  EXPECT_EQ(TextTable, nullptr);
  EXPECT_EQ(Text(1), "");
  CloseTextTable();
}

}  // namespace
