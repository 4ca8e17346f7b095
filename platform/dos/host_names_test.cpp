/*
 * Checks the name conversions on fixed strings, then looks up entries in a scratch directory whose
 * spelling differs from the name asked for. The lookup tests compare complete host paths, which
 * shows both which entry was found and whose letter case was kept.
 */
#include "platform/dos/host_names.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

TEST(HostNames, Cp437AndUtf8RoundTrip) {
  const std::string cp = "MÜNCHEN äöüß é.MAN"_cp;
  EXPECT_EQ(Cp437ToHost(cp), "MÜNCHEN äöüß é.MAN");
  EXPECT_EQ(HostToCp437("MÜNCHEN äöüß é.MAN"), cp);
}

TEST(HostNames, HostCharactersWithoutCodePageFormBecomeQuestionMarks) {
  // Some literals are split because a hex escape takes in all hex digits that follow: without the
  // break, "\xFF" would swallow the "b" of "byte".
  const struct {
    const char* host;
    const char* cp437;
  } cases[] = {
      {"a\xE2\x82\xAC.txt", "a?.txt"},   // euro sign: not in the code page
      {"\xC2\xA7" "1", "?1"},            // section sign: only a control-range glyph
      {"bad\xFF" "byte", "bad?byte"},    // not UTF-8
      {"cut\xC3", "cut?"},               // sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(HostToCp437(c.host), c.cp437) << c.host;
}

TEST(HostNames, UpperNameFoldsLettersWithCapitals) {
  // ß has no capital in the code page and stays as it is.
  EXPECT_EQ(UpperName("münchen-ä.ö é ß"_cp), "MÜNCHEN-Ä.Ö É ß"_cp);
  EXPECT_TRUE(SameName("hebesatz.dat", "HEBESATZ.DAT"));
  EXPECT_FALSE(SameName("HEBESATZ.DA", "HEBESATZ.DAT"));
}

TEST(HostNames, JoinHostPutsOneSlash) {
  EXPECT_EQ(JoinHost("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinHost("/a", "/b"), "/a/b");
  EXPECT_EQ(JoinHost("", "b"), "b");
}

TEST(HostNames, LowerCaseEntriesAreFoundByCapitals) {
  TempDirForTest tmp;
  tmp.MakeDir("müller.man");
  tmp.Write("müller.man/fistamm.gst");
  tmp.Write("HEBESATZ.DAT");

  EXPECT_EQ(LookupExisting(tmp.Dir(), "HEBESATZ.DAT"), tmp.Path("HEBESATZ.DAT"));
  EXPECT_EQ(LookupExisting(tmp.Dir(), "hebesatz.dat"), tmp.Path("HEBESATZ.DAT"));
  EXPECT_EQ(LookupExisting(tmp.Dir(), "MÜLLER.MAN/FISTAMM.GST"_cp),
            tmp.Path("müller.man/fistamm.gst"));
  // The directory is found but the file is not, and one missing component makes the whole lookup
  // empty.
  EXPECT_EQ(LookupExisting(tmp.Dir(), "MÜLLER.MAN/TARVOPG.DAT"_cp), std::nullopt);
}

TEST(HostNames, MissingEntriesAreGivenInCapitals) {
  TempDirForTest tmp;
  tmp.MakeDir("x.man");
  // The existing directory keeps its small letters; only the missing file is put in capitals.
  EXPECT_EQ(FindExisting(tmp.Dir(), "X.MAN/tarvopg.dat"), tmp.Path("x.man/TARVOPG.DAT"));
  EXPECT_EQ(FindExisting(tmp.Dir(), "neu.man/fistamm.gst"), tmp.Path("NEU.MAN/FISTAMM.GST"));
  EXPECT_EQ(FindExisting(tmp.Dir(), "bär.man"_cp), tmp.Path("BÄR.MAN"));
}

}  // namespace
}  // namespace dos
