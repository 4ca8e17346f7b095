/*
 * Exercises the file, time and stream helpers against a temporary directory, the system clock and
 * a stream in memory.
 */
#include "common/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/file_time.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/stream.h"

namespace {

TEST(FileHelpers, DeleteFilesErasesMatchingFilesOnly) {
  dos::TempDirForTest tmp;
  tmp.MakeDir("x.man");
  tmp.Write("x.man/FISTAMM.GST");
  tmp.Write("x.man/tarvopg.dat");
  tmp.Write("x.man/.hidden");
  tmp.MakeDir("x.man/SUB.DIR");
  tmp.Write("x.man/SUB.DIR/KEEP.ME");
  DeleteFiles(tmp.Path("x.man/"), "*.*");
  // The listing is recursive to show that the subdirectory and its content survive. It is sorted
  // because directory iteration has no fixed order.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path("x.man")))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"KEEP.ME", "SUB.DIR"}));

  tmp.Write("A.TXT");
  tmp.Write("B.DAT");
  // The lower-case mask has to match the upper-case name.
  DeleteFiles(tmp.Dir(), "*.txt");
  EXPECT_FALSE(std::filesystem::exists(tmp.Path("A.TXT")));
  EXPECT_TRUE(std::filesystem::exists(tmp.Path("B.DAT")));
  DeleteFiles(tmp.Path("missing/"), "*.*");  // nothing to report
}

TEST(FileHelpers, PackedNowIsTheCurrentTime) {
  const uint32_t before = dos::PackedFromTimeT(std::time(nullptr));
  const uint32_t now = PackedNow();
  const uint32_t after = dos::PackedFromTimeT(std::time(nullptr));
  // The low five bits hold the seconds in steps of two. Clearing them below and setting them above
  // widens the window to whole minutes.
  EXPECT_LE(before & ~0x1Fu, now);
  EXPECT_GE(after | 0x1Fu, now);
}

TEST(FileHelpers, ReadStreamStringTakesTheText) {
  // The length is given because the data contains a NUL: one count byte, 8 letters and the zero
  // count make 10.
  TMemoryStream stream(std::string_view("\x08Hebesatz\x00", 10));  // a text, then a nil string
  std::string dest = "old";
  ReadStreamString(stream, dest);
  EXPECT_EQ(dest, "Hebesatz");
  ReadStreamString(stream, dest);
  EXPECT_EQ(dest, "");
}

}  // namespace
