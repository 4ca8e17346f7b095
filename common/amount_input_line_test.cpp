#include "common/amount_input_line.h"

#include <cstring>

#include "common/control_test_support.h"
#include "platform/tv/button.h"
#include "platform/tv/input_line.h"

namespace {

using control_test::Keys;
using control_test::RunDialog;

struct Rec {
  int32_t amount;
  uint8_t other[6];
};

class AmountInputLineTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Init(); }

  // The amount field is 14 columns wide at dialog row 2, screen row 3; its
  // text starts in screen column 3.
  std::unique_ptr<TDialog> MakeDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Betrag");
    field = d->Insert(std::make_unique<TAmountInputLine>(TRect(2, 2, 16, 3), 10, 0));
    d->Insert(std::make_unique<TInputLine>(TRect(2, 4, 9, 5), 5));
    d->Insert(std::make_unique<TButton>(TRect(20, 4, 30, 6), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
  }
  std::string FieldText() const { return app.Row(3).substr(3, 12); }
  // Runs the dialog on a record holding value, types keys, and checks text
  // and cursor before confirming; returns the confirmed record's amount.
  int32_t Type(int32_t value, const std::vector<uint16_t>& keys, const std::string& text,
               int cursor) {
    Rec rec{value, {}};
    RunDialog(app, MakeDialog(), &rec,
              {[&] { Keys(app, keys); },
               [&] {
                 EXPECT_EQ(field->data, text);
                 EXPECT_EQ(field->curPos, cursor);
                 app.Key(kbEnter);
               }});
    return rec.amount;
  }

  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TAmountInputLine* field = nullptr;
};

TEST_F(AmountInputLineTest, MinusTogglesInFrontAndKeepsTheCursorAfterTheSameDigit) {
  // Tabbing in selects all with the cursor at the end; "-" cancels that.
  EXPECT_EQ(Type(123, {'-'}, "-123", 4), -123);
  EXPECT_EQ(Type(123, {'-', '-'}, "123", 3), 123);
  EXPECT_EQ(Type(123, {kbHome, kbRight, '-'}, "-123", 2), -123);
  EXPECT_EQ(Type(-5, {kbHome, '-'}, "5", 0), 5);
}

TEST_F(AmountInputLineTest, DigitRules) {
  const struct {
    int32_t value;
    std::vector<uint16_t> keys;
    const char* text;
    int cursor;
  } cases[] = {
      // Nine digits without a sign are the most; selecting all does not help.
      {12345678, {kbEnd, '9', '0'}, "123456789", 9},
      {123456789, {'1'}, "123456789", 9},
      {123456789, {kbEnd, kbBack, '1'}, "123456781", 9},
      // With the sign, the sign and nine digits; typed over while all of
      // it is selected, the digit replaces it.
      {-12345678, {kbEnd, '9', '0'}, "-123456789", 10},
      {-123456789, {'5'}, "5", 1},
      {-1000000000, {'7'}, "7", 1},
      // A digit typed before the sign lands behind it.
      {-12, {kbHome, '5'}, "-512", 2},
  };
  for (const auto& c : cases) Type(c.value, c.keys, c.text, c.cursor);
  // Letters never get in.
  EXPECT_EQ(Type(7, {kbEnd, 'x', '.', ','}, "7", 1), 7);
}

TEST_F(AmountInputLineTest, RecordValues) {
  const struct {
    int32_t value;
    std::vector<uint16_t> keys;
    int32_t result;
  } cases[] = {
      {0, {}, 0},                       // shown as "0" while editing
      {500, {kbCtrlY}, 0},              // empty text
      {500, {kbCtrlY, '-'}, 0},         // a lone minus sign
      {-500, {}, -500},
      // Longer than the field may be typed: kept whole, written back as it was.
      {-2147483647 - 1, {}, -2147483647 - 1},
      {-1000000000, {kbEnd, '1'}, -1000000000},
  };
  for (const auto& c : cases) {
    Rec rec{c.value, {}};
    RunDialog(app, MakeDialog(), &rec, {[&] { Keys(app, c.keys); }, [&] { app.Key(kbEnter); }});
    EXPECT_EQ(rec.amount, c.result) << c.value;
  }
  Rec rec{0, {}};
  RunDialog(app, MakeDialog(), &rec, {[&] {
                                        EXPECT_EQ(field->data, "0");
                                        app.Key(kbEsc);
                                      }});
}

TEST_F(AmountInputLineTest, ShowsTheGermanLayoutOnlyWithoutTheFocus) {
  const struct {
    int32_t value;
    const char* shown;
  } cases[] = {
      {1234567, "  1.234.567 "},
      {-12345, "     12.345-"},
      {0, "          0 "},
      {999999999, "999.999.999 "},
  };
  for (const auto& c : cases) {
    Rec rec{c.value, {}};
    RunDialog(app, MakeDialog(), &rec,
              {[&] {
                 const std::string raw = std::to_string(c.value);
                 EXPECT_EQ(app.Row(3).substr(3, raw.size()), raw);
                 app.Key(kbTab);
               },
               [&] {
                 EXPECT_EQ(FieldText().substr(0, std::strlen(c.shown)), c.shown) << c.value;
                 app.Key(kbEsc);
               }});
  }
}

}  // namespace
