#include "install/install_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizePathTest, TidiesAndReportsWhatTheTargetDialogRefuses) {
  const struct {
    const char* typed;
    const char* tidied;
    bool changed;
  } cases[] = {
      // Accepted as they are, or only shown in capitals.
      {"C:\\STEUER", "C:\\STEUER", false},
      {"C:\\STEUER\\", "C:\\STEUER", false},
      {"c:\\steuer", "C:\\STEUER", false},
      {"d:\\setup\\", "D:\\SETUP", false},
      {"C:", "C:\\", false},
      {"C:\\", "C:\\", false},
      {"C:\\\\TARVO\\\\DATEN", "C:\\TARVO\\DATEN", false},
      {"C:\\TARVO.DAT\\A.B", "C:\\TARVO.DAT\\A.B", false},
      {"C:\\\x84rger", "C:\\\x8E" "RGER", false},  // ä becomes Ä
      {"C:TARVO", "C:TARVO", false},
      // Refused: a name part of 9 characters, no drive, a blank.
      {"C:\\PROGRAMME", "C:\\PROGRAMM", true},
      {"\\STEUER", "\\STEUER", true},
      {"C:\\STE UER", "C:\\STEUER", true},
      // An extension longer than three, forbidden characters, a second colon.
      {"C:\\TARVO.LONG", "C:\\TARVO.LON", true},
      {"C:\\TAR*VO?\\[X]", "C:\\TARVO\\X", true},
      {"C:\\A:B", "C:\\AB", true},
      {"C:/TARVO", "C:TARVO", true},
      // A colon elsewhere than second keeps the first character as drive.
      {"AB:\\X", "A:\\X", true},
      {"", "\\", true},
      {"C:\\123456789\\X", "C:\\12345678\\X", true},
  };
  for (const auto& c : cases) {
    std::string p = c.typed;
    EXPECT_EQ(NormalizePath(p), c.changed) << c.typed;
    EXPECT_EQ(p, c.tidied) << c.typed;
  }
}

TEST(JoinPathTest, PutsOneBackslashBetweenAndNoneAtTheEnd) {
  const struct {
    const char* dir;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\", "", "C:"},
      {"C:\\TARVO", "", "C:\\TARVO"},
      {"C:\\TARVO\\", "", "C:\\TARVO"},
      {"C:\\TARVO", "BEISPIEL", "C:\\TARVO\\BEISPIEL"},
      {"C:\\TARVO\\", "BEISPIEL", "C:\\TARVO\\BEISPIEL"},
      {"C:\\TARVO\\", "\\BEISPIEL", "C:\\TARVO\\BEISPIEL"},
      {"C:\\TARVO", "\\BEISPIEL", "C:\\TARVO\\BEISPIEL"},
      {"C:\\TARVO", "SUB\\", "C:\\TARVO\\SUB"},
      {"A:\\", "tarvopg", "A:\\tarvopg"},
      {"", "X", "\\X"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

}  // namespace
