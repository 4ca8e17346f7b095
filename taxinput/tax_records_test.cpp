/*
 * Pins the byte layout of the two tax records. A shared helper sets one field on a cleared record
 * and compares every byte, and tables run it over the first and last items of each group. Further
 * tests cover the sum texts, including a damaged length byte, and the defaults of a new earnings
 * record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "taxinput/capital_record.h"
#include "taxinput/earnings_record.h"

namespace {

// Each field is set on a cleared record; the value must land at the offset
// the file layout gives it, and nowhere else.
template <class Record>
void ExpectAt(const std::function<void(Record&)>& set, std::size_t offset, const char* what) {
  Record r;
  // A new earnings record holds 140 at byte 158, which would fail the check for zeros.
  r.Clear();
  set(r);
  for (std::size_t i = 0; i < Record::kSize; ++i) {
    // The field must read 11, 22, 33, 44 in hex. With offset 4, for example, byte 5 gives 0x11
    // times 2, which is 0x22.
    const std::uint8_t expected = i >= offset && i < offset + 4 ? 0x11 * (i - offset + 1) : 0;
    ASSERT_EQ(r.Bytes()[i], expected) << what << " byte " << i;
  }
}

// Four different bytes, so a swapped order or a partly overwritten field is noticed.
constexpr std::int32_t kValue = 0x44332211;

// Items are numbered from 1 and take four bytes each, so adjustment 15 stands at 22 + 14 * 4 = 78.
// The last row uses item numbers outside the groups; its offset lies beyond the record, so every
// byte has to stay zero.
TEST(TaxRecordsTest, EarningsItemsStandAtTheirOffsets) {
  const struct {
    std::function<void(TEarningsRecord&)> set;
    std::size_t offset;
    const char* what;
  } cases[] = {
      {[](TEarningsRecord& r) { r.SetProfit(kValue); }, 0, "Profit"},
      {[](TEarningsRecord& r) { r.SetLossCarryForward(kValue); }, 4, "LossCarryForward"},
      {[](TEarningsRecord& r) { r.SetProfitAdjustments(1, kValue); }, 22, "ProfitAdjustments 1"},
      {[](TEarningsRecord& r) { r.SetProfitAdjustments(15, kValue); }, 78, "ProfitAdjustments 15"},
      {[](TEarningsRecord& r) { r.SetAdditions(1, kValue); }, 96, "Additions 1"},
      {[](TEarningsRecord& r) { r.SetAdditions(11, kValue); }, 136, "Additions 11"},
      {[](TEarningsRecord& r) { r.SetReductions(1, kValue); }, 154, "Reductions 1"},
      {[](TEarningsRecord& r) { r.SetReductions(13, kValue); }, 202, "Reductions 13"},
      {[](TEarningsRecord& r) { r.SetReductions(15, kValue); }, 210, "Reductions 15"},
      {[](TEarningsRecord& r) { r.SetStamp(kValue); }, 214, "Stamp"},
      {[](TEarningsRecord& r) { r.SetReductions(16, 1); r.SetAdditions(0, 1); }, 999, "outside"},
  };
  for (const auto& c : cases) ExpectAt<TEarningsRecord>(c.set, c.offset, c.what);
}

// The groups are shorter here: addition 4 stands at 18 + 3 * 4 = 30, and reduction 7 at 48 + 6 * 4
// = 72, right before the stamp.
TEST(TaxRecordsTest, CapitalItemsStandAtTheirOffsets) {
  const struct {
    std::function<void(TCapitalRecord&)> set;
    std::size_t offset;
    const char* what;
  } cases[] = {
      {[](TCapitalRecord& r) { r.SetCapitalValue(kValue); }, 0, "CapitalValue"},
      {[](TCapitalRecord& r) { r.SetCapitalAdditions(1, kValue); }, 18, "CapitalAdditions 1"},
      {[](TCapitalRecord& r) { r.SetCapitalAdditions(4, kValue); }, 30, "CapitalAdditions 4"},
      {[](TCapitalRecord& r) { r.SetCapitalReductions(1, kValue); }, 48, "CapitalReductions 1"},
      {[](TCapitalRecord& r) { r.SetCapitalReductions(7, kValue); }, 72, "CapitalReductions 7"},
      {[](TCapitalRecord& r) { r.SetStamp(kValue); }, 76, "Stamp"},
  };
  for (const auto& c : cases) ExpectAt<TCapitalRecord>(c.set, c.offset, c.what);
}

TEST(TaxRecordsTest, SumTextsAreCutToTheirFieldAndZeroFilled) {
  TEarningsRecord e;
  e.SetReductionsText("123456789012345");
  EXPECT_EQ(e.ReductionsText(), "1234567890123");
  // The byte at 140 is the length, followed by 13 characters up to 153. The first reduction begins
  // at 154.
  EXPECT_EQ(e.Bytes()[140], 13);
  EXPECT_EQ(e.Reductions(1), 0);  // the next field is untouched
  e.SetReductionsText("1");
  // The single character stands at 141. Byte 142 held the "2" of the longer text and must be zero
  // now, so equal texts give equal records.
  EXPECT_EQ(e.Bytes()[142], 0);

  TCapitalRecord c;
  // A length of 200 would reach far beyond the record, so reading limits it to the 13 characters
  // of the field.
  c.Bytes()[34] = 200;  // a damaged length byte
  EXPECT_EQ(c.CapitalReductionsText().size(), 13u);
}

TEST(TaxRecordsTest, NewEarningsRecordHoldsTheDefaultPercentage) {
  TEarningsRecord e;
  EXPECT_EQ(e.Reductions(2), 140);
  EXPECT_EQ(e.Bytes()[158], 140);
  // Clear also removes the 140, so the equality below shows that SetDefaults puts it back.
  e.Clear();
  e.SetDefaults();
  EXPECT_EQ(e, TEarningsRecord());
}

}  // namespace
