/*
 * Checks the value text in its three roles: as a record field, as a control in a running dialog
 * and as an object in a stream. The record and stream tests compare exact bytes and also feed in
 * lengths that do not fit, expecting the text to be cut to the slot.
 */
#include "common/value_text.h"

#include <cstring>

#include "common/control_test_support.h"
#include "common/store_test_support.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"

namespace {

using control_test::RunDialog;

TEST(ValueTextTest, RecordSlotIsMaxLenPlusOneAndNeverOverflows) {
  TValueText v(TRect(0, 0, 15, 1), "", 13);
  EXPECT_EQ(v.DataSize(), 14u);
  uint8_t slot[16];
  // The 0xAA fill shows exactly what GetData writes: 14 zero bytes for an empty text, with byte 14
  // left alone.
  std::memset(slot, 0xAA, sizeof slot);
  v.GetData(slot);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(slot), 14), std::string(14, '\0'));
  EXPECT_EQ(slot[14], 0xAA);

  // Texts longer than the slot are cut wherever they come from.
  TValueText longText(TRect(0, 0, 15, 1), "ABCDEFGHIJKLMNOP", 13);
  EXPECT_EQ(longText.text, "ABCDEFGHIJKLM");
  v.SetText("0123456789abcdef");
  EXPECT_EQ(v.text, "0123456789abc");
  // The length byte claims 200 characters, but maxLen limits the copy to 13, which still lies
  // inside this 16-byte array.
  const uint8_t damaged[16] = {200, 'x', 'y'};
  v.SetData(const_cast<uint8_t*>(damaged));
  EXPECT_EQ(v.text.size(), 13u);

  const uint8_t rec[14] = {5, '1', '.', '2', '3', '4'};
  v.SetData(const_cast<uint8_t*>(rec));
  std::memset(slot, 0xAA, sizeof slot);
  v.GetData(slot);
  // The literal is split because \x05 would otherwise take the following 1 as another hex digit.
  // The explicit length 14 keeps the trailing zeros: 1 length byte, 5 characters and 8 zeros.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(slot), 14), std::string("\x05" "1.234\0\0\0\0\0\0\0\0", 14));
}

TEST(ValueTextTest, TakesTheFocusThroughItsLabelAndShowsALeadingBlank) {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  app.Init();
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Werte");
  d->Insert(std::make_unique<TButton>(TRect(20, 4, 30, 6), "O~K~", cmOK, bfDefault));
  // The dialog owns the control and is handed to RunDialog below, so this pointer is used only in
  // the steps that run while the dialog is open.
  auto* value = d->Insert(std::make_unique<TValueText>(TRect(12, 2, 26, 3), "", 13));
  d->Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~S~umme", value));
  d->SelectNext(false);
  uint8_t rec[14] = {5, '1', '.', '2', '3', '4'};
  RunDialog(app, std::move(d), rec,
            {[&] {
               // The desktop starts one row down, so row 2 of the dialog is screen row 3. Column
               // 12 holds the leading blank.
               EXPECT_EQ(app.Row(3).substr(12, 7), " 1.234 ");
               EXPECT_FALSE(value->GetState(sfFocused));
               app.Key(kbAltS);
             },
             [&] {
               EXPECT_TRUE(value->GetState(sfFocused));
               // Typing changes nothing.
               app.Key('9');
               // Enter presses the default button, and the record checked below must come back
               // with the same text.
               app.Key(kbEnter);
             }});
  EXPECT_EQ(rec[0], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 1), 5), "1.234");
}

TEST(ValueTextTest, StreamFormIsTheStaticTextsFollowedByMaxLen) {
  RegisterValueText();
  TValueText v(TRect(31, 6, 45, 7), "12.345", 13);
  TMemoryStream s;
  s.Put(&v);
  const std::string bytes = s.Bytes();
  const std::string expected = store_test::Hex(
      "40 06"                    // type 1600
      "1F 00 06 00  0E 00 01 00"  // origin (31, 6), size (14, 1)
      "00 00 00 00  04 20"        // cursor; grow mode (right edge), drag mode
      "00 00  01 00"              // help context, state (visible)
      "05 10  11 01"              // options (selectable, first click, 2.0), event mask
      "06 31 32 2E 33 34 35"      // the text
      "0D 00");                   // MaxLen 13
  EXPECT_EQ(bytes, expected);

  TMemoryStream in(bytes);
  auto back = in.GetAs<TValueText>();
  ASSERT_TRUE(back);
  EXPECT_EQ(in.Status, stOk);
  EXPECT_EQ(back->text, "12.345");
  EXPECT_EQ(back->maxLen, 13);
  EXPECT_EQ(back->GetBounds().a.x, 31);
  EXPECT_EQ(back->GetBounds().b.x, 45);
  EXPECT_EQ(back->options, v.options);
  EXPECT_EQ(back->DataSize(), 14u);

  // A damaged length still gives a record slot that holds the text.
  const struct {
    const char* maxLen;
    int16_t expected;
    const char* text;
  } damaged[] = {
      {"04 00", 4, "12.3"},
      {"FF FF", 0, ""},
      {"00 80", 0, ""},
      {"00 03", 255, "12.345"},
  };
  // The last two bytes of the stream are maxLen, low byte first. 04 00 is 4 and cuts the text to
  // 12.3, FF FF and 00 80 are negative and give 0, and 00 03 is 768 and gives 255.
  for (const auto& d : damaged) {
    std::string b = bytes;
    b.replace(b.size() - 2, 2, store_test::Hex(d.maxLen));
    TMemoryStream din(b);
    auto v2 = din.GetAs<TValueText>();
    ASSERT_TRUE(v2) << d.maxLen;
    EXPECT_EQ(v2->maxLen, d.expected) << d.maxLen;
    EXPECT_EQ(v2->text, d.text) << d.maxLen;
    EXPECT_EQ(v2->DataSize(), static_cast<size_t>(d.expected) + 1) << d.maxLen;
  }
}

}  // namespace
