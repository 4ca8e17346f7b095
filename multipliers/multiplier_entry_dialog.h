// The dialog of one multiplier entry: name, multiplier, the number of
// companies using it (shown only) and the last change. A new entry gets a
// name that must not be a key yet; a changed one keeps its name, which
// cannot be focused then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/fixed_record.h"
#include "platform/tv/dialog.h"

class TParamText;
class TStringCollection;

// The dialog's record, 44 bytes in the order of its controls.
class TMultiplierEntryData : public TFixedRecord<44> {
 public:
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kNameMax = 30;
  static constexpr std::size_t kMultiplierTextOffset = 31;
  static constexpr std::size_t kMultiplierTextMax = 4;
  static constexpr std::size_t kRefCountOffset = 36;
  static constexpr std::size_t kStampOffset = 40;

  std::string MunicipalityName() const { return StrAt(kNameOffset, kNameMax); }
  void SetMunicipalityName(std::string_view s) { SetStrAt(kNameOffset, kNameMax, s); }
  std::string MultiplierText() const { return StrAt(kMultiplierTextOffset, kMultiplierTextMax); }
  void SetMultiplierText(std::string_view s) {
    SetStrAt(kMultiplierTextOffset, kMultiplierTextMax, s);
  }
  std::int32_t RefCount() const { return I32At(kRefCountOffset); }
  void SetRefCount(std::int32_t v) { SetI32At(kRefCountOffset, v); }
  std::uint32_t Stamp() const { return U32At(kStampOffset); }
  void SetStamp(std::uint32_t v) { SetU32At(kStampOffset, v); }
};

class TMultiplierEntryDialog : public TDialog {
 public:
  // In new mode the name is checked against keys (the dialog keeps them);
  // otherwise keys may be nullptr.
  TMultiplierEntryDialog(bool newMode, std::unique_ptr<TStringCollection> keys);

  TParamText* refCountText;
};
