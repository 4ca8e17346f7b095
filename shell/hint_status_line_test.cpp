/*
 * Checks the memory text on its own, then the hints of a status line whose resource file each test
 * first writes into a temporary directory. The last test compares the line's stream bytes with
 * those of a plain status line and reads them back. The string list type is registered before a
 * list is written or loaded.
 */
#include "shell/hint_status_line.h"

#include <gtest/gtest.h>

#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/program.h"
#include "platform/tv/stream_registration.h"

namespace {

TEST(HintStatusLineTest, FreeMemoryIsShownWithThousandsDots) {
  // Up to six digits the figure fills seven columns, dot included, so 999 gets four blanks; longer
  // figures widen the text. The last case is the largest 32-bit value and must not turn negative.
  const struct {
    uint32_t bytes;
    const char* text;
  } cases[] = {
      {123456, " (123.456 Byte frei)"},
      {56789, " ( 56.789 Byte frei)"},
      {999, " (    999 Byte frei)"},
      {1234567, " (1.234.567 Byte frei)"},
      {0, " (      0 Byte frei)"},
      {4294967295u, " (4.294.967.295 Byte frei)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeMemoryText(c.bytes), c.text) << c.bytes;
}

uint32_t FixedMemory() { return 999; }

TEST(HintStatusLineTest, HintListIsReadFromTheHintFile) {
  dos::TempDirForTest dir;
  RegisterStringLists();
  const struct {
    const char* listName;
    const char* hint20002;
  } cases[] = {
      {"HINTSTRINGS", "Mandanten \x94""ffnen (    999 Byte frei)"},
      // A file without the list gives hints of the free memory alone.
      {"SOMETHING", " (    999 Byte frei)"},
  };
  // The fixed figure makes the whole hint predictable; the callback is static and stays set after
  // this test.
  TProgram::freeMemory = FixedMemory;
  for (const auto& c : cases) {
    {
      // The inner block destroys the writer before the status line opens the same file. stCreate
      // starts the file anew, so the second case does not see the list of the first.
      TResourceFile rf(std::make_unique<TBufStream>(dir.Path("HINT.RES"), stCreate, 1024));
      TStrListMaker maker;
      maker.Put(20002, "Mandanten \x94""ffnen");
      rf.Put(&maker, c.listName);
    }
    THintStatusLine line(TRect(0, 24, 80, 25), nullptr, dir.Path("HINT.RES"));
    EXPECT_EQ(line.Hint(20002), c.hint20002) << c.listName;
    // Context 1 has no string in either file, so both cases give the memory text alone.
    EXPECT_EQ(line.Hint(1), " (    999 Byte frei)");
  }
}

// The line is stored as the framework's status line under its own type;
// the hint list belongs to the running program and is not part of it.
TEST(HintStatusLineTest, StreamFormIsTheStatusLinesWithoutTheHints) {
  dos::TempDirForTest dir;
  RegisterStringLists();
  RegisterMenus();
  RegisterHintStatusLine();
  {
    TResourceFile rf(std::make_unique<TBufStream>(dir.Path("HINT.RES"), stCreate, 1024));
    TStrListMaker maker;
    maker.Put(20002, "Mandanten \x94""ffnen");
    rf.Put(&maker, "HINTSTRINGS");
  }
  // Each line takes ownership of its definitions, so two equal sets are built rather than one
  // shared.
  auto defs = [] {
    return NewStatusDef(0, 19999, NewStatusKey("~F3~ \x99""ffnen", 0x3D00, 5100, nullptr), nullptr);
  };
  THintStatusLine line(TRect(0, 24, 80, 25), defs(), dir.Path("HINT.RES"));
  // A loaded list is needed here, or its absence from the stream would prove nothing.
  ASSERT_TRUE(line.HintList);
  TStatusLine plain(TRect(0, 24, 80, 25), defs());
  TMemoryStream s, p;
  s.Put(&line);
  p.Put(&plain);
  ASSERT_EQ(s.Status, stOk);
  const std::string bytes = s.Bytes();
  // The type number comes low byte first: 0x33 + 0x08 * 256 = 51 + 2048 = 2099.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x33\x08", 2));  // 2099
  // Only the two type bytes may differ from the plain line's form.
  EXPECT_EQ(bytes.substr(2), p.Bytes().substr(2));

  TMemoryStream in(bytes);
  auto back = in.GetAs<THintStatusLine>();
  ASSERT_TRUE(back);
  EXPECT_EQ(in.Status, stOk);
  EXPECT_FALSE(back->HintList);
  ASSERT_TRUE(back->defs && back->defs->items);
  EXPECT_EQ(back->defs->items->keyCode, 0x3D00);
}

}  // namespace
