/*
 * Fills a temporary program directory with two company directories, leftovers and near misses,
 * runs the removal, and compares the remaining tree with the full expected list. A second run must
 * then find nothing.
 */
#include "shell/stale_temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/dos/temp_dir_for_test.h"

namespace {

// Names are relative to dir and sorted, because the directory iterator gives no fixed order; upper
// case sorts first, so alt.man comes last.
std::vector<std::string> Left(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    names.push_back(std::filesystem::relative(e.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StaleTempFilesTest, OnlyWhatAKilledWriterLeavesIsRemoved) {
  dos::TempDirForTest dir;
  dir.MakeDir("FIRMA.MAN");
  dir.MakeDir("alt.man");
  for (const char* stale : {"HEBESATZ.$$$", "tarvodr.$$$", "TARVOPG.CFG.a1B2c3", "TARVOPG.DSK.Zz9Yy8",
                            "FIRMA.MAN/FISTAMM.GST.x0X0x0", "FIRMA.MAN/TARVOPG.DAT.q1w2e3",
                            "alt.man/tarvopg.dat.AAAAAA", "FIRMA.MAN/GEWST08.DAT.k9L8m7"})
    dir.Write(stale);
  // Near misses: the suffix has three or seven characters or a hyphen instead of six letters or
  // digits, or a valid leftover name lies at the wrong level, such as HEBESATZ.$$$ in a company
  // directory.
  for (const char* kept : {"HEBESATZ.DAT", "TARVOPG.CFG", "TARVOPG.CFG.bak", "TARVOPG.CFG.a1B2c3d",
                           "TARVOPG.CFG.a1-2c3", "NOTIZ.$$$", "FIRMA.MAN/FISTAMM.GST",
                           "FIRMA.MAN/HEBESATZ.$$$", "FIRMA.MAN/TARVOPG.CFG.a1B2c3",
                           "FIRMA.GST.x0X0x0", "FIRMA.MAN/GEWST08.DAT",
                           "GEWST08.DAT.k9L8m7"})
    dir.Write(kept);
  dir.MakeDir("TARVOPG.DAT.abcdef");  // a directory is never taken for a file
  // Four leftovers in the program directory and four in the company directories make 8.
  EXPECT_EQ(RemoveStaleTempFiles(dir.Dir()), 8);
  EXPECT_EQ(Left(dir.Path("")),
            (std::vector<std::string>{"FIRMA.GST.x0X0x0", "FIRMA.MAN", "FIRMA.MAN/FISTAMM.GST",
                                      "FIRMA.MAN/GEWST08.DAT", "FIRMA.MAN/HEBESATZ.$$$", "FIRMA.MAN/TARVOPG.CFG.a1B2c3",
                                      "GEWST08.DAT.k9L8m7", "HEBESATZ.DAT", "NOTIZ.$$$", "TARVOPG.CFG",
                                      "TARVOPG.CFG.a1-2c3", "TARVOPG.CFG.a1B2c3d",
                                      "TARVOPG.CFG.bak", "TARVOPG.DAT.abcdef", "alt.man"}));
  EXPECT_EQ(RemoveStaleTempFiles(dir.Dir()), 0);
}

}  // namespace
