#include "shell/hint_status_line.h"

#include <gtest/gtest.h>

#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/program.h"

namespace {

TEST(HintStatusLineTest, FreeMemoryIsShownWithThousandsDots) {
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
  TProgram::freeMemory = FixedMemory;
  for (const auto& c : cases) {
    {
      TResourceFile rf(std::make_unique<TBufStream>(dir.Path("HINT.RES"), stCreate, 1024));
      TStrListMaker maker;
      maker.Put(20002, "Mandanten \x94""ffnen");
      rf.Put(&maker, c.listName);
    }
    THintStatusLine line(TRect(0, 24, 80, 25), nullptr, dir.Path("HINT.RES"));
    EXPECT_EQ(line.Hint(20002), c.hint20002) << c.listName;
    EXPECT_EQ(line.Hint(1), " (    999 Byte frei)");
  }
}

}  // namespace
