// The trade capital of the open company: bytes 218 to 297 of TARVOPG.DAT and
// the data record of the trade capital dialogs. Item numbers are those of
// the dialogs, counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_record.h"

class TCapitalRecord : public TFixedRecord<80> {
 public:
  static constexpr std::size_t kCapitalValueOffset = 0;
  static constexpr std::size_t kCapitalAdditionsTextOffset = 4;
  static constexpr std::size_t kCapitalAdditionsOffset = 18;
  static constexpr int kCapitalAdditionCount = 4;
  static constexpr std::size_t kCapitalReductionsTextOffset = 34;
  static constexpr std::size_t kCapitalReductionsOffset = 48;
  static constexpr int kCapitalReductionCount = 7;
  static constexpr std::size_t kStampOffset = 76;
  static constexpr std::size_t kSumTextMax = 13;

  // The defaults are all zero.
  void SetDefaults() { Clear(); }

  std::int32_t CapitalValue() const { return I32At(kCapitalValueOffset); }
  void SetCapitalValue(std::int32_t v) { SetI32At(kCapitalValueOffset, v); }

  std::string CapitalAdditionsText() const {
    return StrAt(kCapitalAdditionsTextOffset, kSumTextMax);
  }
  void SetCapitalAdditionsText(std::string_view s) {
    SetStrAt(kCapitalAdditionsTextOffset, kSumTextMax, s);
  }
  std::string CapitalReductionsText() const {
    return StrAt(kCapitalReductionsTextOffset, kSumTextMax);
  }
  void SetCapitalReductionsText(std::string_view s) {
    SetStrAt(kCapitalReductionsTextOffset, kSumTextMax, s);
  }

  // Items outside 1..count read 0 and are not written.
  std::int32_t CapitalAdditions(int item) const {
    return I32ItemAt(kCapitalAdditionsOffset, kCapitalAdditionCount, item);
  }
  void SetCapitalAdditions(int item, std::int32_t v) {
    SetI32ItemAt(kCapitalAdditionsOffset, kCapitalAdditionCount, item, v);
  }
  std::int32_t CapitalReductions(int item) const {
    return I32ItemAt(kCapitalReductionsOffset, kCapitalReductionCount, item);
  }
  void SetCapitalReductions(int item, std::int32_t v) {
    SetI32ItemAt(kCapitalReductionsOffset, kCapitalReductionCount, item, v);
  }

  // Packed DOS date and time of the last confirmed edit; 0 = never.
  std::uint32_t Stamp() const { return U32At(kStampOffset); }
  void SetStamp(std::uint32_t v) { SetU32At(kStampOffset, v); }
};
