#include "common/console_text.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"

namespace {

TEST(ConsoleTextTest, ControlBytesBecomeQuestionMarks) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"/home/anna/Tarvo", "/home/anna/Tarvo"},
      {"/tmp/\x1b]0;owned\x07/x", "/tmp/?]0;owned?/x"},  // OSC: retitle the window
      {"a\x1b[2Jb", "a?[2Jb"},                            // CSI: clear the screen
      {"tab\there\r\n", "tab?here??"},
      {std::string("nul\0x", 5), "nul?x"},
      {"del\x7f", "del?"},
      {"c1 \xc2\x9b" "2J", "c1 ?2J"},                     // CSI as the UTF-8 C1 control
      {"Gro\xc3\x9f \xc3\xa4 \xc2\xa0", "Gro\xc3\x9f \xc3\xa4 \xc2\xa0"},  // letters stay
      {"cut \xc2", "cut \xc2"},
      // CSI as the one byte of an 8-bit terminal, alone, behind a cut UTF-8
      // character and inside a Latin-1 name; a UTF-8 character holding 0x9B
      // as its continuation byte is a letter.
      {"/tmp/\x9b" "2J", "/tmp/?2J"},
      {"\xc3\x9b" "x \xe2\x9b" "2J", "\xc3\x9b" "x \xe2?2J"},
      {"M\xfcller\x9b" "31m", "M\xfcller?31m"},
      {"\x80\x9f\xa0\xff", "??\xa0\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConsoleSafe(c.in), c.out) << c.in;
}

TEST(ConsoleTextTest, MessageBoxTextIsOneSafeUtf8Line) {
  // Code 3 vanishes, "\r" becomes the space before "sind", and ESC alone becomes '?'.
  EXPECT_EQ(MessageBoxTextForConsole("\3Die Steuerdaten von M\x1b[31m\rsind nicht lesbar."_cp),
            "Die Steuerdaten von M?[31m sind nicht lesbar.");
  EXPECT_EQ(MessageBoxTextForConsole("\3Die Datei ist beschädigt."_cp),
            "Die Datei ist besch\xc3\xa4" "digt.");
}

}  // namespace
