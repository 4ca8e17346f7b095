/*
 * Checks the mask rules on plain strings, then searches scratch directories for the filter, the
 * entry fields, the error codes and the code page names. FindAll collects a complete search into a
 * map from name to attribute, so the filter tests compare whole results but not the order in which
 * entries arrive.
 */
#include "platform/dos/find_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>

#include "common/cp_literal.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_time.h"
#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

TEST(FindFile, MasksMatchAsInDos) {
  // The less obvious rows: "MAN" has no extension and so fails "*.MAN", "A?" also accepts "A", and
  // the "B" after "*" in "A*B.TXT" is ignored.
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"MUELLER.MAN", "*.MAN", true},  {"mueller.man", "*.MAN", true},
      {"MUELLER.MANX", "*.MAN", false}, {"MAN", "*.MAN", false},
      {"HEBESATZ.DAT", "*.*", true},   {"README", "*.*", true},
      {"README", "*", true},           {"README.TXT", "*", false},
      {"HEBESATZ.DAT", "HEBESATZ.DAT", true}, {"HEBESATZ.DAT", "HEBESATZ.$$$", false},
      {"A.TXT", "A?.TXT", true},       {"AB.TXT", "A?.TXT", true},
      {"ABC.TXT", "A?.TXT", false},    {"AXYZ.TXT", "A*B.TXT", true},
      {"A.B.MAN", "*.MAN", true},      {"LPT1.PRN", "LPT?.PRN", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

std::map<std::string, uint8_t> FindAll(const std::string& dir, const char* mask, uint8_t attr) {
  std::map<std::string, uint8_t> found;
  SearchRec rec;
  // Any code other than kOk ends the loop, so a failed search and one without matches both give an
  // empty map.
  for (int err = FindFirst(dir, mask, attr, rec); err == kOk; err = FindNext(rec))
    found[rec.name] = rec.attr;
  return found;
}

TEST(FindFile, AttributeFilterKeepsNormalFilesAlways) {
  TempDirForTest tmp;
  tmp.Write("a.man");
  // The last dot makes "man" the extension, so the mask matches this name and only the hidden bit
  // can keep it out.
  tmp.Write(".hidden.man");
  tmp.MakeDir("B.MAN");
  tmp.Write("c.man");
  ::chmod(tmp.Path("c.man").c_str(), 0444);

  using Found = std::map<std::string, uint8_t>;
  // c.man is listed although attr does not ask for read-only files.
  EXPECT_EQ(FindAll(tmp.Dir(), "*.MAN", 0),
            (Found{{"a.man", faArchive}, {"c.man", faArchive | faReadOnly}}));
  EXPECT_EQ(FindAll(tmp.Dir(), "*.MAN", faDirectory),
            (Found{{"B.MAN", faDirectory}, {"a.man", faArchive}, {"c.man", faArchive | faReadOnly}}));
  // With the directory and hidden bits both set, all four entries appear.
  EXPECT_EQ(FindAll(tmp.Dir(), "*.MAN", faAnyFile).size(), 4u);
}

TEST(FindFile, EntriesCarrySizeAndTime) {
  TempDirForTest tmp;
  tmp.Write("DATA.GST", std::string(172, 'x'));
  SearchRec rec;
  // The mask is in small letters, but the name comes back as the host spells it.
  ASSERT_EQ(FindFirst(tmp.Dir(), "data.gst", 0, rec), kOk);
  EXPECT_EQ(rec.name, "DATA.GST");
  EXPECT_EQ(rec.size, 172);
  // The lowest stamp PackTime gives is 0x00210000, so 0 would mean the field was never filled.
  EXPECT_NE(rec.time, 0u);
  EXPECT_EQ(FindNext(rec), kNoMoreFiles);
}

TEST(FindFile, FailuresAreCodes) {
  TempDirForTest tmp;
  SearchRec rec;
  // An empty directory still holds "." and "..", which the search must skip to get this code.
  EXPECT_EQ(FindFirst(tmp.Dir(), "*.*", faAnyFile, rec), kNoMoreFiles);
  EXPECT_EQ(FindFirst(tmp.Path("missing"), "*.*", faAnyFile, rec), kPathNotFound);
}

// Host names come back in the code page, matched without regard to case,
// with the stamp the file carries.
TEST(FindFile, EntriesAreNamedInTheCodePage) {
  TempDirForTest tmp;
  const std::string file = tmp.Write("müller.man");
  const uint32_t stamp = PackTime({1995, 12, 24, 18, 0, 30});
  ASSERT_EQ(SetFTime(file, stamp), kOk);
  SearchRec rec;
  // The Ü of the mask is 0x9A and the ü of the name 0x81; they meet only through UpCaseName.
  ASSERT_EQ(FindFirst(tmp.Dir(), "MÜLLER.*"_cp, 0, rec), kOk);
  EXPECT_EQ(rec.name, "müller.man"_cp);
  EXPECT_EQ(rec.time, stamp);
  EXPECT_EQ(FindNext(rec), kNoMoreFiles);
}

}  // namespace
}  // namespace dos
