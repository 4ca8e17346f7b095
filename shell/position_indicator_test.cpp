/*
 * Checks the drawn row and its colours on a headless screen, then the exact stream bytes and their
 * reading back.
 */
#include "shell/position_indicator.h"

#include <gtest/gtest.h>

#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"
#include "platform/tv/window.h"

namespace {

TEST(PositionIndicatorTest, ShowsThePositionOnADoubleLine) {
  const struct {
    int32_t current, total;
    bool numberStandsOut;
  } cases[] = {{3, 12, false}, {12, 12, false}, {13, 12, true}};
  // 12 of 12 is the boundary: the last position still counts as inside, and only 13 changes the
  // colours.
  for (const auto& c : cases) {
    term::HeadlessTerminal t(80, 25, true);
    TApplication app(t);
    app.Init();
    auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 6), "W", 1));
    // Row 5 is the bottom frame row of the six-row window. The desktop begins at screen row 1, so
    // it appears in row 6 below.
    auto* p = w->Insert(std::make_unique<TPositionIndicator>(TRect(2, 5, 20, 6)));
    p->SetValue(c.current, c.total);
    app.Flush();
    const std::string text = " " + std::to_string(c.current) + " of " + std::to_string(c.total) + " ";
    const std::string row = t.RowText(6).substr(2, 18);
    EXPECT_EQ(row, text + std::string(18 - text.size(), '\xCD'));
    // Column 2 is the leading blank, so column 3 holds the first digit. Column 6 falls within "of"
    // for one- and two-digit positions, and column 19 is the view's last, still showing the line.
    const uint8_t number = t.AttrAt(3, 6), word = t.AttrAt(6, 6), line = t.AttrAt(19, 6);
    EXPECT_EQ(number != word, c.numberStandsOut) << c.current;
    if (!c.numberStandsOut) {
      EXPECT_EQ(word, line);
    }
  }
}

}  // namespace

namespace {

TEST(PositionIndicatorTest, StreamFormIsTheViewFollowedByBothNumbers) {
  RegisterPositionIndicator();
  TPositionIndicator p(TRect(2, 5, 20, 6));
  p.Current = 3;
  p.Total = 0x01020304;
  TMemoryStream s;
  s.Put(&p);
  const std::string bytes = s.Bytes();
  ASSERT_EQ(bytes.size(), 2u + 22u + 8u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xE0\x03", 2));  // 992
  // Past 2 type bytes and 22 view bytes, each number is stored low byte first.
  EXPECT_EQ(bytes.substr(24), std::string("\x03\x00\x00\x00\x04\x03\x02\x01", 8));
  s.Seek(0);
  std::unique_ptr<TPositionIndicator> back = s.GetAs<TPositionIndicator>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Current, 3);
  EXPECT_EQ(back->Total, 0x01020304);
  EXPECT_EQ(back->GetBounds(), TRect(2, 5, 20, 6));
}

}  // namespace
