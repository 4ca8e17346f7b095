/*
 * Writes small resource files into a temporary directory and checks lookups by key, a file without
 * the wanted list, and the end of the program on a file cut short.
 */
#include "shell/text_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/stream_error.h"

#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_file.h"

namespace {

// A resource file with one string list under the given name.
void WriteResourceFile(const std::string& path, const std::string& name) {
  RegisterStringLists();
  TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 1024));
  TStrListMaker maker;
  maker.Put(1, "eins");
  // Key 17 leaves a gap after 1, so Text(2) asks for a missing key between two present ones. The
  // leading blank must survive storage.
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

// A damaged or cut text table ends the program as any failing stream does,
// and the message names the file.
TEST(TextTableDeathTest, ACutFileEndsTheProgramNamingIt) {
  dos::TempDirForTest dir;
  const std::string path = dir.Path("TARVOPG.RES");
  WriteResourceFile(path, "STRINGS");
  // The file is still there after the cut, so the failure expected is a read past the end, not a
  // failed open.
  std::filesystem::resize_file(path, 30);
  const std::string out = dir.Path("out");
  // The exit check can match only standard error, so the child sends standard output to a file
  // that is read afterwards.
  EXPECT_EXIT(
      {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        InstallStreamErrorReporting();
        OpenTextTable(path);
      },
      ::testing::ExitedWithCode(1), "");
  std::ifstream in(out, std::ios::binary);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Error: Read beyond end of stream (" + path + ")\r");
}

}  // namespace
