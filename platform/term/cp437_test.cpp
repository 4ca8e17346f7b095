/*
 * Checks the code page table both ways: the glyph of each code must be printable and, blanks
 * aside, used once, so that the reverse lookup has one answer.
 */
#include "platform/term/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace term {
namespace {

TEST(Cp437, EveryCodeHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int i = 0; i < 256; ++i) {
    const char32_t g = kCp437ToUnicode[i];
    EXPECT_GE(g, 0x20u) << i;
    EXPECT_NE(g, 0x7Fu) << i;
    EXPECT_FALSE(g >= 0x80 && g < 0xA0) << i;  // C1 controls
    if (i == 0 || i == 32 || i == 255) {
      EXPECT_TRUE(g == 0x20 || g == 0xA0) << i;  // the blanks
      continue;
    }
    EXPECT_TRUE(seen.insert(g).second) << "glyph of " << i << " used twice";
  }
}

TEST(Cp437, GlyphsMapBack) {
  // Starts at 1: codes 32 and 255 must both map back, so they take the two blanks between them and
  // 0 has to share one.
  for (int i = 1; i < 256; ++i) EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[i]), i) << i;
  EXPECT_EQ(UnicodeToCp437(U'ä'), 0x84);
  EXPECT_EQ(UnicodeToCp437(U'Ä'), 0x8E);
  EXPECT_EQ(UnicodeToCp437(U'ö'), 0x94);
  EXPECT_EQ(UnicodeToCp437(U'Ö'), 0x99);
  EXPECT_EQ(UnicodeToCp437(U'ü'), 0x81);
  EXPECT_EQ(UnicodeToCp437(U'Ü'), 0x9A);
  EXPECT_EQ(UnicodeToCp437(U'ß'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

}  // namespace
}  // namespace term
