/*
 * Checks that redefining a code's glyph reaches the terminal although no cell changed, and that
 * the writer then falls silent again.
 */
#include "platform/term/glyph_overrides.h"

#include <gtest/gtest.h>

#include "platform/term/screen_writer.h"

namespace term {
namespace {

TEST(GlyphOverridesTest, RedefinedCharacterIsRepaintedWhereverItStands) {
  ScreenBuffer screen(4, 1);
  screen.At(1, 0).ch = 201;
  ScreenWriter writer;
  std::string out;
  writer.Render(screen, out);
  EXPECT_NE(out.find("\u2554"), std::string::npos);

  SetGlyph(201, U'\u256D');
  out.clear();
  // The cells are unchanged; the new glyph still reaches the terminal.
  writer.Render(screen, out);
  EXPECT_NE(out.find("\u256D"), std::string::npos);
  EXPECT_EQ(out.find("\u2554"), std::string::npos);

  out.clear();
  writer.Render(screen, out);
  EXPECT_EQ(out, "");

  // Overrides are global to the process, so one left set would show up in later tests.
  SetGlyph(201, 0);
  EXPECT_EQ(GlyphOf(201), kCp437ToUnicode[201]);
}

}  // namespace
}  // namespace term
