// One municipality of the multiplier store. Its key (the name in capitals)
// lives only in the store's index, never in the entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_record.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

// The 13 data bytes of an entry, as they stand behind the type word.
class TMultiplierData : public TFixedRecord<13> {
 public:
  static constexpr std::size_t kMultiplierTextOffset = 0;
  static constexpr std::size_t kMultiplierTextMax = 4;
  static constexpr std::size_t kRefCountOffset = 5;
  static constexpr std::size_t kStampOffset = 9;

  // The multiplier in whole percent as typed: digits only, may be empty.
  std::string MultiplierText() const { return StrAt(kMultiplierTextOffset, kMultiplierTextMax); }
  void SetMultiplierText(std::string_view s) {
    SetStrAt(kMultiplierTextOffset, kMultiplierTextMax, s);
  }
  // The number of companies whose municipality this is.
  std::int32_t RefCount() const { return I32At(kRefCountOffset); }
  void SetRefCount(std::int32_t v) { SetI32At(kRefCountOffset, v); }
  // Packed DOS date and time of the last change in the entry dialog.
  std::uint32_t Stamp() const { return U32At(kStampOffset); }
  void SetStamp(std::uint32_t v) { SetU32At(kStampOffset, v); }
};

// Stream type 3200: the type word, then the 13 bytes. A new entry is all zero.
class TMultiplierEntry : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 3200;

  TMultiplierEntry() = default;
  explicit TMultiplierEntry(const TMultiplierData& d) : Data(d) {}
  // Stream constructor: the 13 bytes after the type word.
  explicit TMultiplierEntry(TStream& s) { s.Read(Data.Bytes().data(), TMultiplierData::kSize); }
  void Store(TStream& s) const { s.Write(Data.Bytes().data(), TMultiplierData::kSize); }

  std::string MultiplierText() const { return Data.MultiplierText(); }
  void SetMultiplierText(std::string_view s) { Data.SetMultiplierText(s); }
  std::int32_t RefCount() const { return Data.RefCount(); }
  void SetRefCount(std::int32_t v) { Data.SetRefCount(v); }
  std::uint32_t Stamp() const { return Data.Stamp(); }
  void SetStamp(std::uint32_t v) { Data.SetStamp(v); }

  TMultiplierData Data;
};

// Registers type 3200; repeated calls do nothing.
void RegisterMultiplierEntry();
