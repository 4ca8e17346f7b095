/*
 * Builds the multiplier list from a small store in a temporary directory and compares the result
 * byte by byte. Init takes just the destination; the order comes from the global options block, so
 * a test sets that before building. The file form is checked as whole pages, the screen form as
 * fixed-width records and the printer form with its job header and margin. The last tests store
 * the options and the list in a stream and read them back.
 */
#include "multipliers/list/multiplier_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "multipliers/list/multiplier_list_command.h"
#include "multipliers/list/multiplier_list_options.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/test_bytes.h"
#include "printing/print_job_header.h"
#include "printing/print_settings.h"
#include "settings/settings_file.h"

namespace {

// The heading is converted to the DOS code page, where its umlaut is the single byte 84 hex. It is
// therefore 37 bytes long, which the column of the page number depends on.
const std::map<int, std::string> kTexts = {
    {660, "Hebesatz-Liste"},
    {670, "Gewerbesteuer-Hebesätze der Gemeinden"_cp},
    {671, "Seite "},
    {672, "v.H.  Gemeinde                        Anzahl"}};

struct Entry {
  std::string key;
  std::string multiplier;
  int32_t refs;
};

// The options block is global, so its defaults are set before and after each test; an order left
// behind by FileForm would otherwise change the next list.
class MultiplierListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    store_hooks::Text = [](int key) {
      auto it = kTexts.find(key);
      return it == kTexts.end() ? std::string() : it->second;
    };
    ASSERT_TRUE(OpenMultiplierStore());
    MultiplierListOptionsBlock.SetDefaults();
  }
  void TearDown() override {
    CloseMultiplierStore();
    store_hooks::Text = nullptr;
    MultiplierListOptionsBlock.SetDefaults();
  }
  // Adds to what the store already holds; a second call with other names keeps the earlier
  // entries.
  static void Fill(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      TMultiplierEntry m;
      m.SetMultiplierText(e.multiplier);
      m.SetRefCount(e.refs);
      PutMultiplierEntry(m, e.key);
    }
  }
  // Leaves the chosen order set in the options block. If no list is made, the empty result lets
  // the caller's comparison fail instead of using a null pointer.
  static std::string FileForm(uint16_t order) {
    MultiplierListOptionsBlock.SetListOrder(order);
    auto list = TMultiplierList::Init(rdFile);
    EXPECT_TRUE(list);
    return list ? list->Buffer->Bytes() : std::string();
  }
  // A whole page of the file form: the header of page n, the lines, the
  // empty lines up to 73.
  static std::string Page(int n, const std::vector<std::string>& lines) {
    std::string page =
        "Gewerbesteuer-Hebes\x84tze der Gemeinden                    Seite " +
        std::to_string(n) + "\r\n\r\n" +
        "          v.H.  Gemeinde                        Anzahl\r\n" + "          " +
        std::string(44, '\xC4') + "\r\n";
    for (const std::string& l : lines) page += l + "\r\n";
    for (std::size_t i = 4 + lines.size(); i < 73; ++i) page += "\r\n";
    return page;
  }

  dos::TempDirForTest dir;
};

TEST_F(MultiplierListTest, ThreeCitiesByNameAndByMultiplier) {
  // Entered out of name order, so the list by name must come from the store's key order, not from
  // the order of entry.
  Fill({{"ZWICKAU", "400", 1}, {"BERLIN", "400", 12}, {"AACHEN", "380", 0}});
  // Multiplier ends in column 14, the name starts in 17, the count in 49.
  const std::string aachen = "           380  AACHEN                          0";
  const std::string berlin = "           400  BERLIN                          12";
  const std::string zwickau = "           400  ZWICKAU                         1";
  EXPECT_EQ(FileForm(0), Page(1, {aachen, berlin, zwickau}));
  // The same page again: 380 comes before 400, and the two entries with 400 stay in name order.
  EXPECT_EQ(FileForm(1), Page(1, {aachen, berlin, zwickau}));
  // The heading line, byte for byte: 37 + 20 blanks + "Seite " + "1".
  EXPECT_EQ(ToHex(FileForm(0).substr(0, 66)),
            ToHex(Hex("47 65 77 65 72 62 65 73 74 65 75 65 72 2D 48 65 62 65 73 84 74 7A 65"
                      "20 64 65 72 20 47 65 6D 65 69 6E 64 65 6E"
                      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"
                      "53 65 69 74 65 20 31 0D 0A")));
}

TEST_F(MultiplierListTest, ByMultiplierComparesTheTextsAndAnEmptyOneComesFirst) {
  // As text "1000" comes before "250", because '1' is less than '2'. CELLE has no multiplier, so
  // 10 + 4 + 2 blanks stand before its name.
  Fill({{"AACHEN", "250", 0}, {"BONN", "1000", 0}, {"CELLE", "", 3}, {"DUEREN", "250", 0}});
  const std::string byMultiplier = FileForm(1);
  EXPECT_EQ(byMultiplier, Page(1, {"                CELLE                           3",
                                   "          1000  BONN                            0",
                                   "           250  AACHEN                          0",
                                   "           250  DUEREN                          0"}));
  const std::string byName = FileForm(0);
  EXPECT_LT(byName.find("AACHEN"), byName.find("BONN"));
  EXPECT_LT(byName.find("BONN"), byName.find("CELLE"));
}

TEST_F(MultiplierListTest, HundredAndTwentyEntriesOnTwoPagesOfSeventyThreeLines) {
  std::vector<Entry> entries;
  char key[16];
  // The zero-padded number makes the order of the names the order of the numbers: ORT 002 comes
  // before ORT 010.
  for (int i = 1; i <= 120; ++i) {
    std::snprintf(key, sizeof key, "ORT %03d", i);
    entries.push_back({key, "300", i});
  }
  Fill(entries);
  auto list = TMultiplierList::Init(rdScreen);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Width, 72);
  EXPECT_EQ(list->Title, "Hebesatz-Liste");
  EXPECT_EQ(list->LineCount, 146);
  // The screen form has no line ends: each line is a record of exactly 72 bytes, so a line can be
  // found by its number.
  EXPECT_EQ(list->Buffer->GetSize(), 146 * 72);
  // Lines count from 0. On a blank line find_last_not_of gives npos, and adding 1 wraps to 0, so
  // the result is empty.
  const auto record = [&](int n) {
    list->SeekLine(n);
    std::string r = list->ReadLine();
    return r.substr(0, r.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(record(4), "           300  ORT 001                         1");
  EXPECT_EQ(record(63), "           300  ORT 060                         60");
  EXPECT_EQ(record(64), "");
  // Column 57 is the width of 72 less the 15 kept for the page number.
  EXPECT_EQ(record(73).substr(57), "Seite 2");
  EXPECT_EQ(record(77), "           300  ORT 061                         61");
  EXPECT_EQ(record(136), "           300  ORT 120                         120");
  EXPECT_EQ(record(137), "");
}

TEST_F(MultiplierListTest, ThePrinterFormStartsWithTheJobHeaderAndKeepsTheMargin) {
  Fill({{"AACHEN", "380", 0}});
  // The settings are global and are read while the list is built. They are put back right after
  // Init, before an assertion can leave the test.
  const TPrintSettingsRec saved = PrintSettings;
  PrintSettings.SetDefaults();  // pages 1-999, one copy, margin 8, LPT1, automatic feed
  auto list = TMultiplierList::Init(rdPrinter);
  PrintSettings = saved;
  ASSERT_TRUE(list);
  const std::string bytes = list->Buffer->Bytes();
  // The byte 0E is the length of the title, 14; ten zeros fill the title up to 24 bytes.
  EXPECT_EQ(ToHex(bytes.substr(0, kJobHeaderSize)),
            ToHex(Hex("EE 03 00 00 01 00 01 00 0E") + "Hebesatz-Liste" + std::string(10, '\0')));
  // No driver: the prologue is a lone CR; every line behind 8 blanks.
  EXPECT_EQ(bytes.substr(kJobHeaderSize, 11), "\r        Ge");
  // The margin of 8 and the 11 blanks of the line itself make 19 before the multiplier.
  EXPECT_NE(bytes.find("\r\n                   380  AACHEN"), std::string::npos);
}

TEST_F(MultiplierListTest, OptionsHolderStreamForm) {
  // The type must be registered before the stream can write the object or build it again.
  RegisterMultiplierList();
  TMultiplierListOptionsHolder holder;
  holder.Options.SetListDestination(2);
  holder.Options.SetListOrder(1);
  TMemoryStream s;
  s.Put(&holder);
  // Words with the low byte first: 0C82 hex is type 3202, then destination 2, the reserved word 0
  // and order 1.
  EXPECT_EQ(ToHex(s.Bytes()), "82 0C 02 00 00 00 01 00");
  s.Seek(0);
  auto back = s.GetAs<TMultiplierListOptionsHolder>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Options.ListDestination(), 2);
  EXPECT_EQ(back->Options.ListOrder(), 1);
}

TEST_F(MultiplierListTest, AListWindowFromTheDesktopReadsTheStoreAgain) {
  RegisterMultiplierList();
  Fill({{"AACHEN", "380", 0}});
  auto list = TMultiplierList::Init(rdScreen);
  ASSERT_TRUE(list);
  TMemoryStream s;
  s.Put(list.get());
  // Type 3203, the title behind its length and five more bytes; no line of the list is stored.
  EXPECT_EQ(ToHex(s.Bytes()),
            ToHex(Hex("83 0C 0E") + "Hebesatz-Liste" + Hex("48 49 3F 49 00")));
  Fill({{"BONN", "410", 2}});
  s.Seek(0);
  auto back = s.GetAs<TMultiplierList>();
  ASSERT_TRUE(back);
  back->SeekLine(5);
  EXPECT_EQ(back->ReadLine().substr(0, 23), "           410  BONN   ");
}

}  // namespace
