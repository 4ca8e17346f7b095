#include "multipliers/table_text.h"

#include <gtest/gtest.h>

#include "platform/tv/test_bytes.h"

namespace {

// "Kö" followed by a line end, in the forms a table file comes in.
TEST(TableTextTest, EncodingIsFoundFromTheBytes) {
  const struct {
    const char* what;
    std::string bytes;
    TTableEncoding encoding;
    std::u32string text;
  } cases[] = {
      {"UTF-8", Hex("4B C3 B6 0A"), TTableEncoding::Utf8, U"Kö\n"},
      {"UTF-8 with its mark", Hex("EF BB BF 4B C3 B6 0A"), TTableEncoding::Utf8WithBom, U"Kö\n"},
      {"Windows-1252", Hex("4B F6 0A"), TTableEncoding::Windows1252, U"Kö\n"},
      // 80 and 96 are the euro sign and the en dash there, not C1 controls.
      {"Windows-1252 upper block", Hex("80 96 DF"), TTableEncoding::Windows1252, U"€–ß"},
      // One stray byte makes all of it Windows-1252, the valid pairs too.
      {"mixed", Hex("C3 B6 FC"), TTableEncoding::Windows1252, U"Ã¶ü"},
      {"a mark and then Windows-1252", Hex("EF BB BF 4B F6"), TTableEncoding::Windows1252,
       U"Kö"},
      {"UTF-16 little-endian", Hex("FF FE 4B 00 F6 00 0A 00"), TTableEncoding::Utf16, U"Kö\n"},
      {"UTF-16 big-endian", Hex("FE FF 00 4B 00 F6"), TTableEncoding::Utf16, U"Kö"},
      {"UTF-16 pair", Hex("FF FE 3D D8 00 DE"), TTableEncoding::Utf16, U"\U0001F600"},
      {"UTF-16 without a mark", Hex("4B 00 F6 00 0A 00"), TTableEncoding::Utf16WithoutBom,
       U"Kö\n"},
      {"UTF-16 big-endian without a mark", Hex("00 4B 00 F6 00 0A"),
       TTableEncoding::Utf16WithoutBom, U"Kö\n"},
      {"empty", "", TTableEncoding::Utf8, U""},
  };
  for (const auto& c : cases) {
    const TTableText t = DecodeTableText(c.bytes);
    EXPECT_EQ(t.encoding, c.encoding) << c.what;
    EXPECT_EQ(t.text, c.text) << c.what;
  }
}

TEST(TableTextTest, NamesToCodePage437) {
  const struct {
    std::u32string text;
    bool whole;
    std::string cp437;
  } cases[] = {
      {U"Görlitz", true, Hex("47 94 72 6C 69 74 7A")},
      {U"Weißenfels", true, Hex("57 65 69 E1 65 6E 66 65 6C 73")},
      {U"ÄÖÜ", true, Hex("8E 99 9A")},
      // Sorbian names of the official table have letters the code page lacks.
      {U"Budyšin", false, "Budy?in"},
      {U"a\tb", false, "a?b"},
      {U"\u263A", false, "?"},  // has a glyph in the control range only
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(TableTextToCp437(c.text, out), c.whole) << TableTextToUtf8(c.text);
    EXPECT_EQ(out, c.cp437) << TableTextToUtf8(c.text);
  }
}

}  // namespace
