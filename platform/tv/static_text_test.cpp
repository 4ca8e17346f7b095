/*
 * Checks FormatStr on its own, then static and parameter texts as they appear on a headless
 * screen. Shown puts a view into the fixture's dialog, which takes ownership, lets the program
 * draw and returns the screen cells the view covers, so wrapping and padding are compared as seen.
 */
#include "platform/tv/static_text.h"

#include <gtest/gtest.h>

#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/format_str.h"
#include "platform/tv/param_text.h"
#include "platform/tv/scripted_app.h"

namespace {

TEST(FormatStrTest, Conversions) {
  // Each case reads this list from the start, one entry for each conversion; %% takes none.
  std::vector<TFormatParam> p = {42, -7, "Bonn", 255};
  struct Case {
    const char* format;
    const char* result;
  } cases[] = {
      {"%d", "42"},
      {"%6d|%d", "    42|-7"},
      {"%-6d|", "42    |"},
      {"%06d %05d", "000042 -0007"},
      {"[%s]", "[]"},  // a number where a text is asked has no text
      {"%d %d [%s] %x", "42 -7 [Bonn] FF"},
      {"%d %d %6s|%-6d|", "42 -7   Bonn|255   |"},
      {"100%% %d", "100% 42"},
      {"%d %d %-s %d %d", "42 -7 Bonn 255 0"},  // missing parameters count as 0
      {"50%", "50%"},
      {"%q", "%q"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStr(c.format, p), c.result) << c.format;
  EXPECT_EQ(FormatStr("%c%c", std::vector<TFormatParam>{'O', 'K'}), "OK");
  // A result is cut at 255 characters, the most a counted string can hold.
  EXPECT_EQ(FormatStr("%s", std::vector<TFormatParam>{std::string(300, 'x')}).size(), 255u);
}

struct StaticTextTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TGroup* dialog = nullptr;
  void SetUp() override {
    app.Init();
    dialog = app.InsertWindow(std::make_unique<TDialog>(TRect(0, 0, 40, 10), ""));
  }
  // A text of 12 columns at screen column 2 from row 3.
  std::vector<std::string> Shown(std::unique_ptr<TStaticText> t, int rows) {
    dialog->Insert(std::move(t));
    app.Flush();
    std::vector<std::string> lines;
    for (int y = 0; y < rows; ++y) lines.push_back(app.Row(3 + y).substr(2, 12));
    return lines;
  }
};

TEST_F(StaticTextTest, WrapsBreaksAndCentres) {
  // Centring rounds down in 12 columns: 11 characters get an indent of 0, two get 5.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three four", {"one two     ", "three four  ", "            "}},
      {"a\rb\r\nc", {"a           ", "b           ", "c           "}},
      {"\x03"
       "abc\rleft",
       {"    abc     ", "left        ", "            "}},
      {"\x03"
       "ab cd ef gh ij",
       {"ab cd ef gh ", "     ij     ", "            "}},
      {"abcdefghijklmnop", {"abcdefghijkl", "mnop        ", "            "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto lines = Shown(std::make_unique<TStaticText>(TRect(2, 2, 14, 5), c.text), 3);
    EXPECT_EQ(lines, c.lines);
    // Otherwise the next case's view would share this place with the old one.
    dialog->Delete(dialog->First());
  }
}

TEST_F(StaticTextTest, ParamTextTakesNumbersFromRecordAndTextsDirectly) {
  auto t = std::make_unique<TParamText>(TRect(2, 2, 14, 3), "%6d of %d", 2);
  // Kept because Shown moves t into the dialog; the view itself lives on there.
  TParamText* p = t.get();
  // Two numbers of four bytes each.
  EXPECT_EQ(p->DataSize(), 8u);
  uint8_t rec[8] = {0x39, 0x30, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};  // 12345, -1
  p->SetData(rec);
  // Still reading the record would show 12288, as 0x3039 would have become 0x3000.
  rec[0] = 0;  // the record may go: the numbers were taken
  EXPECT_EQ(Shown(std::move(t), 1)[0], " 12345 of -1");
  p->text = "St: %-s";
  p->SetParams({"ready"});
  app.Flush();
  EXPECT_EQ(app.Row(3).substr(2, 12), "St: ready   ");
}

}  // namespace
