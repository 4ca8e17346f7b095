// The texts that the company, multiplier, tax-input and report dialogs and
// the tax report take from the built text table: each must fit the room its
// view gives it (a report label the room before its value column), and the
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

  // Options of the tax report, 40 x 20: the methods in 34 columns, the
  // destinations and address positions in 16, the two iteration items side
  // by side in one row of 34 (each at most 11 characters, as in 16).
  Dialog taxOptions{"tax report options", {T(Kind::kTitle, 40, 900)}};
  Range(taxOptions.texts, Kind::kItem, 34, 901, 904);
  taxOptions.texts.push_back(T(Kind::kLabel, 18, 905));
  Range(taxOptions.texts, Kind::kItem, 16, 906, 908);
  taxOptions.texts.push_back(T(Kind::kLabel, 18, 909));
  Range(taxOptions.texts, Kind::kItem, 16, 910, 912);
  taxOptions.texts.push_back(T(Kind::kLabel, 17, 913));
  Range(taxOptions.texts, Kind::kItem, 16, 914, 915);
  taxOptions.texts.push_back(T(Kind::kLabel, 37, 920));
  OkCancel(taxOptions.texts);
  d.push_back(taxOptions);

  // The file dialogs of both reports (49 columns; the name line's label
  // before the end of its 28-column line) and the status texts while a
  // report is built.
  for (auto [title, label] : {std::pair<uint16_t, uint16_t>{3, 4}, {16, 20}}) {
    d.push_back({"report file dialog",
                 {T(Kind::kTitle, 49, title), T(Kind::kLabel, 30, label),
                  Fixed(Kind::kLabel, 7, "~F~iles"), Fixed(Kind::kButton, 11, "O~K~")}});
  }
  d.push_back({"report status texts", {T(Kind::kPlain, 80, 2), T(Kind::kPlain, 80, 15)}});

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

  // The trade tax under the law from 2008: the main dialog of 61 columns
  // (labels of 33), its three groups of 70 (labels of 47), each in the
  // variants the year chooses, and the report's options dialog.
  Dialog law{"law 2008", {T(Kind::kTitle, 61, 2000)}};
  Range(law.texts, Kind::kLabel, 33, 2001, 2008);
  OkCancel(law.texts);
  d.push_back(law);
  const struct {
    const char* name;
    uint16_t title;
    std::vector<uint16_t> labels;
  } lawGroups[] = {
      {"law 2008 financing, to 2009", 2020, {2021, 2022, 2023, 2024, 2025, 2026}},
      {"law 2008 financing, from 2010", 2020, {2021, 2022, 2023, 2024, 2027, 2026}},
      {"law 2008 other additions", 2030, {2031, 2032, 2033, 2034, 2035, 2036}},
      {"law 2008 reductions, to 2024", 2040, {2041, 2042, 2043, 2044, 2045, 2046, 2047, 2048}},
      {"law 2008 reductions, from 2025", 2040, {2049, 2042, 2043, 2044, 2045, 2046, 2047, 2048}},
  };
  for (const auto& g : lawGroups) {
    Dialog dialog{g.name, {T(Kind::kTitle, 70, g.title)}};
    for (uint16_t key : g.labels) dialog.texts.push_back(T(Kind::kLabel, 47, key));
    OkCancel(dialog.texts);
    d.push_back(dialog);
  }
  Dialog lawOptions{"law 2008 report options", {T(Kind::kTitle, 40, 2095)}};
  Range(lawOptions.texts, Kind::kItem, 16, 906, 908);
  lawOptions.texts.push_back(T(Kind::kLabel, 18, 2096));
  Range(lawOptions.texts, Kind::kItem, 16, 910, 912);
  lawOptions.texts.push_back(T(Kind::kLabel, 17, 2097));
  OkCancel(lawOptions.texts);
  d.push_back(lawOptions);
  d.push_back({"law 2008 report file dialog",
               {T(Kind::kTitle, 49, 2091), T(Kind::kLabel, 30, 2092),
                Fixed(Kind::kLabel, 7, "~F~iles"), Fixed(Kind::kButton, 11, "O~K~"),
                T(Kind::kPlain, 80, 2090)}});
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
  const auto Check = [](const std::string& what, const std::string& s) {
    for (size_t p = s.find('\x15'); p != std::string::npos; p = s.find('\x15', p + 1)) {
      size_t q = p + 1;
      EXPECT_TRUE(q < s.size() && s[q] == ' ') << what << ": " << s;
      while (++q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) {
      }
      while (q < s.size() && std::isalpha(static_cast<unsigned char>(s[q]))) ++q;
      EXPECT_TRUE(q == s.size() || s[q] == ' ' || s[q] == ')') << what << ": " << s;
    }
  };
  for (const Dialog& dialog : Dialogs())
    for (const Text& t : dialog.texts)
      if (t.key) Check(Name(t), Get(t));
  // The report cites the same paragraphs as the dialogs it prints.
  for (uint16_t key = 950; key <= 1358; ++key)
    Check("text " + std::to_string(key), list_->Get(key));
  for (uint16_t key = 2000; key <= 2199; ++key)
    Check("text " + std::to_string(key), list_->Get(key));
}

// The tax report puts its values into three columns of a 72-character line
// (characters 29-40, 45-56, 61-72): a label longer than the room before its
// column pushes the value out, and labels that embed a figure (an amount
// field of 12 characters, a percentage, the rate, the multiplier) must
// leave room for it. Texts 1112 and 1259 may be empty.
TEST_F(LabelTextsTest, ReportLabelsKeepTheirValuesInTheirColumns) {
  constexpr int kColumn1 = 28, kColumn2 = 44, kColumn3 = 60, kLine = 72;
  const auto K = [](uint16_t key) { return list_->Get(key); };
  const std::string field(12, '9');
  struct Label {
    std::string what;
    std::string text;
    int room;
  };
  std::vector<Label> labels;
  const auto Each = [&](std::initializer_list<uint16_t> keys, int room) {
    for (uint16_t key : keys) {
      labels.push_back({"text " + std::to_string(key), K(key), room});
      EXPECT_FALSE(K(key).empty()) << "text " << key;
    }
  };
  // Value lines and the labels of carried sub-totals, by column.
  Each({1153, 1154, 1155, 1062, 1063, 1065, 1079}, kColumn1);
  Each({1002, 1003, 1005, 1006, 1007, 1008, 1009, 1010, 1014, 1020, 1021, 1054, 1055, 1056, 1058,
        1060, 1066, 1084, 1085, 1086, 1156, 1157, 1158, 1159, 1201, 1202, 1204, 1205, 1207, 1209,
        1210, 1211},
       kColumn2);
  Each({952, 953, 954, 955, 956, 957, 958, 959, 960, 961, 962, 963, 964, 965, 970, 971, 972, 1100,
        1101, 1102, 1103, 1104, 1105, 1151, 1250, 1251, 1252, 1253, 1254},
       kColumn3);
  // Lines without a value, whole lines of the report.
  Each({951, 1150, 1350, 1000, 1050, 1152, 1200, 1004, 1011, 1012, 1013, 1015, 1057, 1059, 1061,
        1064, 1076, 1078, 1080, 1082, 1203, 1206, 1208},
       kLine);
  // Labels with a figure inside.
  labels.push_back({"1001 + amount + =", K(1001) + field + "=", kColumn2});
  labels.push_back({"21 blanks + 1052 + 140 + 1053", std::string(21, ' ') + K(1052) + "140" +
                    K(1053), kColumn2});
  for (uint16_t key : {1077, 1081, 1083})
    labels.push_back({std::to_string(key) + " + amount + =", K(key) + field + " =", kColumn1});
  labels.push_back({"1051 + amount", K(1051) + field, kLine});
  labels.push_back({"1106 + rate + 1107", K(1106) + "5,0 " + K(1107), kColumn3});
  labels.push_back({"1111 + 1110 + 1112", K(1111) + K(1110) + K(1112), kColumn3});
  labels.push_back({"1258 + 1257 + 1259", K(1258) + K(1257) + K(1259), kColumn3});
  labels.push_back({"1108 + multiplier + 1109", K(1108) + "1000" + K(1109), kLine});
  labels.push_back({"1255 + multiplier + 1256", K(1255) + "1000" + K(1256), kLine});
  // The totals, without and with the nine-tenths prefix 1351.
  for (const std::string& p : {std::string(), K(1351)}) {
    const int n = static_cast<int>(p.size());
    ASSERT_LE(n, 28) << "text 1351 leaves no indent";
    const std::string in30(30 - n, ' '), in28(28 - n, ' ');
    const std::string with = n ? " (with 1351)" : "";
    labels.push_back({"1352" + with, in30 + p + K(1352), kColumn3});
    labels.push_back({"1353" + with, in28 + "+ " + p + K(1353), kColumn3});
    labels.push_back({"1354" + with, in28 + "= " + p + K(1354), kColumn3});
    labels.push_back({"1357" + with, in28 + K(1357), kColumn3});
    labels.push_back({"1358" + with, in28 + K(1358), kColumn3});
  }
  labels.push_back({"1355", std::string(28 - K(1351).size(), ' ') + K(1355), kLine});
  labels.push_back({"1356", std::string(28 - K(1351).size(), ' ') + K(1356), kColumn3});
  // The page heading: 1300, then 1301 and the page number in 15 characters;
  // the title names the print job by its first 24 characters, short name
  // included.
  labels.push_back({"1300", K(1300), kLine - 15});
  labels.push_back({"1301 + page", K(1301) + "999", 15});
  labels.push_back({"950 + short name", K(950) + "XXXXXXXX", 24});

  for (const Label& l : labels) {
    SCOPED_TRACE(l.what + ": \"" + l.text + "\"");
    EXPECT_LE(static_cast<int>(l.text.size()), l.room);
    EXPECT_EQ(l.text.find('~'), std::string::npos);
  }
  // Every text the report uses is there, except the two that may be empty.
  for (uint16_t key : {950, 1001, 1051, 1052, 1053, 1077, 1081, 1083, 1106, 1107, 1108, 1109, 1110,
                       1111, 1255, 1256, 1257, 1258, 1300, 1301, 1351, 1352, 1353, 1354, 1355,
                       1356, 1357, 1358})
    EXPECT_FALSE(K(key).empty()) << "text " << key;
}

// The messages of the law from 2008 with their places filled as widely as
// they can be: a short name of 8 characters, the limits of a year.
TEST_F(LabelTextsTest, Law2008MessagesFitTheGermanBox) {
  const auto Fill = [](std::string s, const std::string& first, const std::string& second) {
    if (auto p = s.find("%1"); p != std::string::npos) s.replace(p, 2, first);
    if (auto p = s.find("%2"); p != std::string::npos) s.replace(p, 2, second);
    return s;
  };
  for (uint16_t key : {2009, 2010, 2011, 2012, 2013}) {
    const std::string s = Fill(list_->Get(key), "XXXXXXXX", "999999999999");
    SCOPED_TRACE("text " + std::to_string(key) + ": " + s);
    const std::vector<std::string> lines = Lines(s);
    EXPECT_LE(lines.size(), 4u);
    for (const std::string& line : lines) EXPECT_LE(VisibleLength(line), 41);
    EXPECT_EQ(s.find('%'), std::string::npos);
  }
}

// The report of the law from 2008 puts its values into two columns of a
// 72-character line (characters 35-53 and 54-72); a label must leave a
// blank before its column, and the labels with a figure inside must leave
// room for the widest figure (12 digits of euros, a share of 13/20).
TEST_F(LabelTextsTest, Law2008ReportLabelsKeepTheirValuesInTheirColumns) {
  constexpr int kColumn1 = 33, kColumn2 = 52, kLine = 72;
  const auto K = [](uint16_t key) { return list_->Get(key); };
  const std::string figure = "999.999.999.999,99";
  struct Label {
    std::string what;
    std::string text;
    int room;
  };
  std::vector<Label> labels;
  const auto Each = [&](std::initializer_list<uint16_t> keys, int room) {
    for (uint16_t key : keys) labels.push_back({"text " + std::to_string(key), K(key), room});
  };
  Each({2113, 2114, 2115, 2120, 2121, 2122, 2123, 2125, 2126, 2127, 2128, 2129, 2130, 2136, 2137,
        2138, 2139, 2140, 2141, 2142, 2151},
       kColumn1);
  Each({2111, 2131, 2143, 2144, 2152, 2153, 2161, 2162, 2163, 2164, 2165, 2166, 2174, 2175, 2176},
       kColumn2);
  Each({2106, 2110, 2112, 2116, 2117, 2118, 2124, 2132, 2133, 2134, 2150, 2160, 2170, 2173, 2180,
        2190},
       kLine);
  labels.push_back({"share line", "  " + figure + K(2119) + "13/20", kColumn1});
  labels.push_back({"rate line", "  " + figure + K(2119) + "1,68 %", kColumn1});
  labels.push_back({"2171 + multiplier + 2172", K(2171) + "9999" + K(2172), kColumn2});
  labels.push_back({"2181 + factor + 2182", K(2181) + "4,0" + K(2182), kColumn2});
  labels.push_back({"2191 + year + 2192", K(2191) + "2099" + K(2192), kColumn2});
  labels.push_back({"2101 + year, 2102 + page", K(2101) + "2099 " + K(2102) + "99", kLine});
  labels.push_back({"2103 + year", K(2103) + "2099", kLine});
  labels.push_back({"2104 + 2026 + 2105", K(2104) + "2026" + K(2105), kLine});
  labels.push_back({"2100 + short name", K(2100) + "XXXXXXXX", 24});
  for (const Label& l : labels) {
    SCOPED_TRACE(l.what + ": \"" + l.text + "\"");
    EXPECT_FALSE(l.text.empty());
    EXPECT_LE(static_cast<int>(l.text.size()), l.room);
    EXPECT_EQ(l.text.find('~'), std::string::npos);
  }
}

}  // namespace
