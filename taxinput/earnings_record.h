// The trade earnings of the open company: the first 218 bytes of TARVOPG.DAT
// and the data record of the trade earnings dialogs. Item numbers are those
// of the dialogs, counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_record.h"

class TEarningsRecord : public TFixedRecord<218> {
 public:
  static constexpr std::size_t kProfitOffset = 0;
  static constexpr std::size_t kLossCarryForwardOffset = 4;
  static constexpr std::size_t kProfitAdjustmentsTextOffset = 8;
  static constexpr std::size_t kProfitAdjustmentsOffset = 22;
  static constexpr int kProfitAdjustmentCount = 15;
  static constexpr std::size_t kAdditionsTextOffset = 82;
  static constexpr std::size_t kAdditionsOffset = 96;
  static constexpr int kAdditionCount = 11;
  static constexpr std::size_t kReductionsTextOffset = 140;
  static constexpr std::size_t kReductionsOffset = 154;
  static constexpr int kReductionCount = 15;
  static constexpr std::size_t kStampOffset = 214;
  static constexpr std::size_t kSumTextMax = 13;

  // Item 2 of the reductions is the percentage applied to item 1.
  static constexpr int kRealEstatePercentItem = 2;
  static constexpr std::int32_t kDefaultRealEstatePercent = 140;

  // A new record holds the defaults.
  TEarningsRecord() { SetDefaults(); }

  // All bytes 0 except the real-estate percentage, 140.
  void SetDefaults() {
    Clear();
    SetReductions(kRealEstatePercentItem, kDefaultRealEstatePercent);
  }

  std::int32_t Profit() const { return I32At(kProfitOffset); }
  void SetProfit(std::int32_t v) { SetI32At(kProfitOffset, v); }
  std::int32_t LossCarryForward() const { return I32At(kLossCarryForwardOffset); }
  void SetLossCarryForward(std::int32_t v) { SetI32At(kLossCarryForwardOffset, v); }

  std::string ProfitAdjustmentsText() const {
    return StrAt(kProfitAdjustmentsTextOffset, kSumTextMax);
  }
  void SetProfitAdjustmentsText(std::string_view s) {
    SetStrAt(kProfitAdjustmentsTextOffset, kSumTextMax, s);
  }
  std::string AdditionsText() const { return StrAt(kAdditionsTextOffset, kSumTextMax); }
  void SetAdditionsText(std::string_view s) { SetStrAt(kAdditionsTextOffset, kSumTextMax, s); }
  std::string ReductionsText() const { return StrAt(kReductionsTextOffset, kSumTextMax); }
  void SetReductionsText(std::string_view s) { SetStrAt(kReductionsTextOffset, kSumTextMax, s); }

  // Items outside 1..count read 0 and are not written.
  std::int32_t ProfitAdjustments(int item) const {
    return I32ItemAt(kProfitAdjustmentsOffset, kProfitAdjustmentCount, item);
  }
  void SetProfitAdjustments(int item, std::int32_t v) {
    SetI32ItemAt(kProfitAdjustmentsOffset, kProfitAdjustmentCount, item, v);
  }
  std::int32_t Additions(int item) const {
    return I32ItemAt(kAdditionsOffset, kAdditionCount, item);
  }
  void SetAdditions(int item, std::int32_t v) {
    SetI32ItemAt(kAdditionsOffset, kAdditionCount, item, v);
  }
  std::int32_t Reductions(int item) const {
    return I32ItemAt(kReductionsOffset, kReductionCount, item);
  }
  void SetReductions(int item, std::int32_t v) {
    SetI32ItemAt(kReductionsOffset, kReductionCount, item, v);
  }

  // Packed DOS date and time of the last confirmed edit; 0 = never.
  std::uint32_t Stamp() const { return U32At(kStampOffset); }
  void SetStamp(std::uint32_t v) { SetU32At(kStampOffset, v); }
};
