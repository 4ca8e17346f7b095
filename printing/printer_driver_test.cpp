/*
 * Checks the conversion of typed control sequences, the choice of a font's bytes, the prologue and
 * epilogue, and the stream form of a driver definition. Where bytes are compared as ToHex text, a
 * failure shows them in readable form. SampleDriver gives the font and prologue tests one
 * definition with two slots of the same name. The stream tests register the type before they put
 * or get an object.
 */
#include "printing/printer_driver.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "platform/tv/stream.h"
#include "platform/tv/test_bytes.h"

namespace {

TEST(ControlBytesTest, TypedDecimalsBecomeBytes) {
  // A number counts if it has one to four digits and is at most 255: 0027 gives 1B, while 00027 is
  // dropped for its five digits and 1000 for its value.
  const struct {
    const char* typed;
    const char* bytes;
  } cases[] = {
      {"27,69", "1B 45"},
      {"27 15", "1B 0F"},
      {"ESC 64", "40"},  // letters only separate
      {"27 256 15", "1B 0F"},
      {"00027", ""},  // five digits
      {"0027", "1B"},
      {" 27", "1B"},
      {"", ""},
      {"255 0", "FF 00"},
      {"27;x;;120-1", "1B 78 01"},
      {"99999 27", "1B"},
      {"1000 1", "01"},  // four digits, but above 255
  };
  for (const auto& c : cases) EXPECT_EQ(ToHex(ControlBytes(c.typed)), ToHex(Hex(c.bytes))) << c.typed;
}

TEST(ControlBytesTest, ResultStopsAt255Bytes) {
  std::string typed;
  // Types 300 numbers, 45 more than the result takes.
  for (int i = 0; i < 300; ++i) typed += "7 ";
  EXPECT_EQ(ControlBytes(typed), std::string(255, '\x07'));
}

// Init ESC @, exit FF, NLQ on ESC x 1, off ESC x 0; fonts in slots.
TPrinterDriver SampleDriver() {
  TPrinterDriver d;
  d.Rec.SetSequence(dsInit, "27 64");
  d.Rec.SetSequence(dsExit, "12");
  d.Rec.SetSequence(dsNlqOn, "27 120 1");
  d.Rec.SetSequence(dsNlqOff, "27 120 0");
  d.Rec.SetFontName(1, "Pica");
  d.Rec.SetFontSequenceText(1, "27 80");
  d.Rec.SetFontName(4, "Elite");
  d.Rec.SetFontSequenceText(4, "27 77");
  d.Rec.SetFontName(9, "Elite");
  d.Rec.SetFontSequenceText(9, "27 77 15");
  return d;
}

TEST(FontSequenceTest, NamesSelectNlqOrTheLastMatchingSlot) {
  const TPrinterDriver d = SampleDriver();
  const struct {
    std::string font;
    const char* bytes;
  } cases[] = {
      {"Schnellschrift/Draft", "1B 78 00"},
      {"Schönschrift"_cp, "1B 78 01"},
      {"Pica", "1B 50"},
      {"Elite", "1B 4D 0F"},  // slot 9 wins over slot 4
      {"pica", ""},           // capitals count
      {"Courier", ""},
      {"", ""},  // matches the empty slots, whose sequences are empty
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToHex(FontSequence(d, c.font)), ToHex(Hex(c.bytes))) << c.font;
}

TEST(FontSequenceTest, EmptyNameTakesTheLastUnnamedSlot) {
  TPrinterDriver d;
  // Slot 3 is unnamed, but slots 4 to 9 after it match the empty name as well and overwrite its
  // bytes; slot 10 has a name and does not match.
  d.Rec.SetFontSequenceText(3, "27 33 1");
  d.Rec.SetFontName(10, "Breit");
  d.Rec.SetFontSequenceText(10, "27 87 1");
  EXPECT_EQ(FontSequence(d, ""), "");  // slot 9 is unnamed and empty
  // Decimal 18 is hex 12.
  d.Rec.SetFontSequenceText(9, "18");
  EXPECT_EQ(ToHex(FontSequence(d, "")), "12");
}

TEST(PrintPrologueTest, InitNlqFontAndCarriageReturn) {
  const TPrinterDriver d = SampleDriver();
  // Elite in order: init 27 64 is 1B 40, letter quality on is 1B 78 01, slot 9 gives 1B 4D 0F,
  // then CR. An empty name adds no font bytes here but still turns letter quality on.
  const struct {
    std::string font;
    const char* prologue;
  } cases[] = {
      // The NLQ bytes come twice for the two letter-quality names.
      {"Schnellschrift/Draft", "1B 40  1B 78 00  1B 78 00  0D"},
      {"Schönschrift"_cp, "1B 40  1B 78 01  1B 78 01  0D"},
      {"Elite", "1B 40  1B 78 01  1B 4D 0F  0D"},
      {"", "1B 40  1B 78 01  0D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToHex(PrintPrologue(&d, c.font)), ToHex(Hex(c.prologue))) << c.font;
  EXPECT_EQ(ToHex(PrintEpilogue(&d)), "0C");
}

TEST(PrintPrologueTest, WithoutDriverOnlyACarriageReturn) {
  EXPECT_EQ(PrintPrologue(nullptr, "Pica"), "\r");
  EXPECT_EQ(PrintEpilogue(nullptr), "");
  // A definition with empty sequences adds no bytes, so the result equals that of no driver.
  const TPrinterDriver empty;
  EXPECT_EQ(PrintPrologue(&empty, "Pica"), "\r");
  EXPECT_EQ(PrintEpilogue(&empty), "");
}

TEST(PrinterDriverStreamTest, EmptyDefinitionIs38BytesAfterTheTypeNumber) {
  RegisterPrinterDriver();
  TMemoryStream s;
  TPrinterDriver d;
  d.Rec.SetName("Wird nicht gespeichert");
  s.Put(&d);
  // DF 05 is 1503, low byte first. The 38 zeros are the width's length, the CharSet byte, 16 empty
  // sequences and 10 slots of two empty strings: 1 + 1 + 16 + 20.
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(Hex("DF05") + std::string(38, '\0')));
}

TEST(PrinterDriverStreamTest, FieldsInStreamOrder) {
  RegisterPrinterDriver();
  TPrinterDriver d;
  d.Rec.SetWidth("136");
  d.Rec.SetCharSet(1);
  d.Rec.SetSequence(dsInit, "27 64");
  d.Rec.SetSequence(dsElite, "27 77");
  d.Rec.SetFontSequenceText(1, "1");
  d.Rec.SetFontName(10, "Breit");
  TMemoryStream s;
  s.Put(&d);
  // A string is a length byte and its characters: 05 3237203634 is "27 64".
  const std::string expected = Hex(
      "DF05"
      "03 313336  01"
      "05 3237203634"                                    // init
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00"        // exit .. pica
      "05 3237203737"                                    // elite
      "01 31 00"                                         // font 1
      "00 00  00 00  00 00  00 00  00 00  00 00  00 00  00 00"  // fonts 2-9
      "00 05 4272656974");                               // font 10
  EXPECT_EQ(ToHex(s.Bytes()), ToHex(expected));

  s.Seek(0);
  auto back = s.GetAs<TPrinterDriver>();
  ASSERT_NE(back, nullptr);
  d.Rec.SetName("");  // the name is the key, not part of the form
  EXPECT_EQ(back->Rec, d.Rec);
}

TEST(PrinterDriverStreamTest, LoadKeepsAtMostEachFieldsMaximum) {
  RegisterPrinterDriver();
  // A width of 5 characters and an init of 60: the rest is read past and
  // dropped, so the next field starts where it should.
  std::string form = Hex("DF05 05 3132333435 00");
  // Length byte 3C is 60, ten more than a sequence keeps.
  form += '\x3C' + std::string(60, '7');
  // The 15 sequences after init and the 20 font strings, all empty.
  form += std::string(15 + 20, '\0');
  TMemoryStream s(form);
  auto d = s.GetAs<TPrinterDriver>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(d->Rec.Width(), "123");
  EXPECT_EQ(d->Rec.InitSequence(), std::string(50, '7'));
  EXPECT_EQ(d->Rec.ExitSequence(), "");
  EXPECT_EQ(s.GetPos(), s.GetSize());
}

}  // namespace
