// The texts that the company, multiplier and tax-input dialogs take from
// the built text table: each must fit the room its view gives it, and the
// hot keys of one dialog must not clash, or Alt+letter reaches the wrong
// control.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"
#include "platform/tv/string_list_file_for_test.h"

namespace {

std::string BinaryDir() {
  const char* dir = std::getenv("TARVO_BINARY_DIR");
  return dir ? dir : TARVO_BUILD_DIR;
}

enum class Kind {
  kTitle,    // frame title of a dialog Width columns wide; no hot key
  kLabel,    // drawn one column in from its left edge; one hot key
  kItem,     // check box or radio item, after the 5-column marker; one hot key
  kButton,   // centred between the bracket columns and the shadow; one hot key
  kMessage,  // message box text area of Width columns and Rows rows
  kPlain,    // report text in a column of Width characters; no hot key
};

struct Text {
  Kind kind;
  int width;            // columns of the view (of the dialog, for titles)
  uint16_t key;         // 0: the fixed text below, which the code carries
  const char* literal;  // takes part in the hot keys of its dialog
  int rows;             // messages only
};

Text T(Kind kind, int width, uint16_t key, int rows = 1) {
  return {kind, width, key, nullptr, rows};
}
Text Fixed(Kind kind, int width, const char* literal) {
  return {kind, width, 0, literal, 1};
}

void Range(std::vector<Text>& texts, Kind kind, int width, uint16_t first, uint16_t last) {
  for (uint16_t key = first; key <= last; ++key) texts.push_back(T(kind, width, key));
}

struct Dialog {
  const char* name;
  std::vector<Text> texts;
};

// OK (10 columns at the foot of a dialog, 11 in a column of buttons) and
// cancel (11).
void OkCancel(std::vector<Text>& texts, int okWidth = 10) {
  texts.push_back(T(Kind::kButton, okWidth, 60000));
  texts.push_back(T(Kind::kButton, 11, 60001));
}

std::vector<Dialog> Dialogs() {
  std::vector<Dialog> d;

  // The framework's information box is narrower than the German one.
  constexpr int kInfoBoxColumns = 35;
  constexpr int kGermanBoxColumns = 41;
  d.push_back({"company messages",
               {T(Kind::kMessage, kGermanBoxColumns, 1, 4),
                // 8, the path and 9 are one three-line message.
                T(Kind::kMessage, kInfoBoxColumns, 8, 1), T(Kind::kMessage, kInfoBoxColumns, 9, 1),
                T(Kind::kMessage, kInfoBoxColumns, 10, 4),
                T(Kind::kMessage, kInfoBoxColumns, 11, 4)}});

  Dialog master{"company master data", {T(Kind::kTitle, 50, 500)}};
  Range(master.texts, Kind::kLabel, 10, 501, 506);
  master.texts.push_back(T(Kind::kItem, 44, 507));
  master.texts.push_back(Fixed(Kind::kLabel, 47, "Fr~e~ibetrag Gewerbeertrag"));
  OkCancel(master.texts);
  d.push_back(master);

  Dialog list{"multiplier list",
              {T(Kind::kTitle, 51, 600), T(Kind::kLabel, 27, 601),
               T(Kind::kMessage, kGermanBoxColumns, 610, 4)}};
  OkCancel(list.texts, 11);
  Range(list.texts, Kind::kButton, 11, 60002, 60004);
  d.push_back(list);

  Dialog entry{"multiplier entry",
               {T(Kind::kTitle, 52, 620), T(Kind::kLabel, 30, 621), T(Kind::kLabel, 7, 622),
                T(Kind::kLabel, 9, 623), T(Kind::kMessage, kGermanBoxColumns, 630, 4)}};
  OkCancel(entry.texts);
  d.push_back(entry);

  Dialog options{"multiplier list options", {T(Kind::kTitle, 40, 640)}};
  Range(options.texts, Kind::kItem, 16, 641, 643);
  options.texts.push_back(T(Kind::kLabel, 18, 644));
  Range(options.texts, Kind::kItem, 16, 649, 650);
  options.texts.push_back(T(Kind::kLabel, 17, 651));
  OkCancel(options.texts);
  d.push_back(options);

  // Header line: text 670, then from column 58 text 671 and the page number
  // in what is left of 72 columns.
  d.push_back({"multiplier list report",
               {T(Kind::kPlain, 24, 660), T(Kind::kPlain, 57, 670), T(Kind::kPlain, 12, 671),
                T(Kind::kPlain, 44, 672)}});

  struct Group {
    const char* name;
    int dialogWidth;
    uint16_t title, first, last;
    int labelWidth;
  } groups[] = {
      {"trade earnings", 51, 100, 101, 105, 29},
      {"profit adjustments", 66, 201, 202, 216, 47},
      {"additions", 66, 300, 301, 311, 47},
      {"reductions", 70, 400, 401, 415, 51},
      {"trade capital", 51, 700, 701, 703, 29},
      {"capital additions", 66, 750, 751, 754, 47},
      {"capital reductions", 66, 800, 801, 807, 47},
  };
  for (const Group& g : groups) {
    Dialog dialog{g.name, {T(Kind::kTitle, g.dialogWidth, g.title)}};
    Range(dialog.texts, Kind::kLabel, g.labelWidth, g.first, g.last);
    OkCancel(dialog.texts);
    d.push_back(dialog);
  }
  return d;
}

// Columns a text takes on screen: the tildes only switch the colour.
int VisibleLength(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}

int TildeCount(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '~';
  return n;
}

// The character after the first tilde, in capitals (code page 437 for the
// umlauts), or 0 when there is none.
unsigned char HotKey(const std::string& s) {
  size_t p = s.find('~');
  if (p == std::string::npos || p + 1 >= s.size()) return 0;
  unsigned char c = static_cast<unsigned char>(s[p + 1]);
  static const std::map<unsigned char, unsigned char> umlauts = {
      {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}};
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  auto it = umlauts.find(c);
  return it == umlauts.end() ? c : it->second;
}

std::vector<std::string> Lines(std::string s) {
  if (!s.empty() && s[0] == '\x03') s.erase(0, 1);
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = s.find('\r', start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

class LabelTextsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    texts_ = new TStringListFileForTest(BinaryDir() + "/res/TARVOPG.RES", "STRINGS");
    list_ = texts_->list.get();
  }
  static void TearDownTestSuite() {
    list_ = nullptr;
    delete texts_;
    texts_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(list_, nullptr) << "no text table in TARVOPG.RES"; }

  static std::string Get(const Text& t) { return t.key ? list_->Get(t.key) : t.literal; }
  static std::string Name(const Text& t) {
    return t.key ? "text " + std::to_string(t.key) : std::string("\"") + t.literal + "\"";
  }

  static TStringListFileForTest* texts_;
  static TStringList* list_;
};

TStringListFileForTest* LabelTextsTest::texts_ = nullptr;
TStringList* LabelTextsTest::list_ = nullptr;

TEST_F(LabelTextsTest, EveryTextFitsItsView) {
  for (const Dialog& dialog : Dialogs()) {
    for (const Text& t : dialog.texts) {
      std::string s = Get(t);
      SCOPED_TRACE(std::string(dialog.name) + ", " + Name(t) + ": " + s);
      EXPECT_FALSE(s.empty());
      if (s.empty()) continue;
      int length = VisibleLength(s);
      switch (t.kind) {
        case Kind::kTitle:
          // Room for the corners, the close icon and a blank on each side.
          EXPECT_LE(length, t.width - 10);
          EXPECT_EQ(TildeCount(s), 0);
          break;
        case Kind::kLabel:
          EXPECT_LE(length, t.width - 1);
          EXPECT_EQ(TildeCount(s), 2);
          break;
        case Kind::kItem:
          EXPECT_LE(length, t.width - 5);
          EXPECT_EQ(TildeCount(s), 2);
          break;
        case Kind::kButton:
          EXPECT_LE(length, t.width - 3);
          EXPECT_EQ(TildeCount(s), 2);
          break;
        case Kind::kMessage: {
          std::vector<std::string> lines = Lines(s);
          EXPECT_LE(static_cast<int>(lines.size()), t.rows);
          for (const std::string& line : lines) EXPECT_LE(VisibleLength(line), t.width) << line;
          EXPECT_EQ(TildeCount(s), 0);
          break;
        }
        case Kind::kPlain:
          EXPECT_LE(length, t.width);
          EXPECT_EQ(TildeCount(s), 0);
          break;
      }
    }
  }
}

TEST_F(LabelTextsTest, HotKeysAreUniqueWithinADialog) {
  for (const Dialog& dialog : Dialogs()) {
    std::map<unsigned char, std::string> taken;
    for (const Text& t : dialog.texts) {
      if (t.kind != Kind::kLabel && t.kind != Kind::kItem && t.kind != Kind::kButton) continue;
      std::string s = Get(t);
      unsigned char key = HotKey(s);
      EXPECT_NE(key, 0) << dialog.name << ", " << Name(t) << " has no hot key";
      if (key == 0) continue;
      auto [it, fresh] = taken.emplace(key, Name(t));
      EXPECT_TRUE(fresh) << dialog.name << ": " << Name(t) << " and " << it->second
                         << " share the hot key " << key;
    }
  }
}

// Paragraphs are cited one way, "§ 12 Abs. 3 Nr. 2a", never in the comma
// short form "§ 12,3": the detail dialogs and their main dialog must read
// alike. The allowance item of the master data dialog keeps its own text,
// which has no room for the long form.
TEST_F(LabelTextsTest, ParagraphsAreCitedInOneStyle) {
  for (const Dialog& dialog : Dialogs()) {
    for (const Text& t : dialog.texts) {
      if (!t.key) continue;
      const std::string s = Get(t);
      for (size_t p = s.find('\x15'); p != std::string::npos; p = s.find('\x15', p + 1)) {
        size_t q = p + 1;
        EXPECT_TRUE(q < s.size() && s[q] == ' ') << Name(t) << ": " << s;
        while (++q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) {
        }
        while (q < s.size() && std::isalpha(static_cast<unsigned char>(s[q]))) ++q;
        EXPECT_TRUE(q == s.size() || s[q] == ' ' || s[q] == ')') << Name(t) << ": " << s;
      }
    }
  }
}

}  // namespace
