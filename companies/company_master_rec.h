// The master data of one company: the 172 bytes of FISTAMM.GST behind its
// type word, and the data record of the master data dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_record.h"

class TCompanyMasterRec : public TFixedRecord<172> {
 public:
  static constexpr std::size_t kShortNameOffset = 0;
  static constexpr std::size_t kShortNameMax = 8;
  static constexpr std::size_t kLine1Offset = 9;
  static constexpr std::size_t kLine2Offset = 40;
  static constexpr std::size_t kLine3Offset = 71;
  static constexpr std::size_t kLine4Offset = 102;
  static constexpr std::size_t kLineMax = 30;
  static constexpr std::size_t kMunicipalityOffset = 133;
  static constexpr std::size_t kMunicipalityMax = 30;
  static constexpr std::size_t kHalfRatesOffset = 164;
  static constexpr std::size_t kAllowanceClassOffset = 166;
  static constexpr std::size_t kLastChangeOffset = 168;

  // AllowanceClass values, in the order of the dialog's radio buttons.
  static constexpr std::uint16_t kAllowanceCompany = 0;       // 7.500
  static constexpr std::uint16_t kAllowancePartnership = 1;   // 48.000
  static constexpr std::uint16_t kAllowanceCorporation = 2;   // 0

  std::string ShortName() const { return StrAt(kShortNameOffset, kShortNameMax); }
  void SetShortName(std::string_view s) { SetStrAt(kShortNameOffset, kShortNameMax, s); }

  std::string Line1() const { return StrAt(kLine1Offset, kLineMax); }
  std::string Line2() const { return StrAt(kLine2Offset, kLineMax); }
  std::string Line3() const { return StrAt(kLine3Offset, kLineMax); }
  std::string Line4() const { return StrAt(kLine4Offset, kLineMax); }
  void SetLine1(std::string_view s) { SetStrAt(kLine1Offset, kLineMax, s); }
  void SetLine2(std::string_view s) { SetStrAt(kLine2Offset, kLineMax, s); }
  void SetLine3(std::string_view s) { SetStrAt(kLine3Offset, kLineMax, s); }
  void SetLine4(std::string_view s) { SetStrAt(kLine4Offset, kLineMax, s); }
  // Line n (1 to 4) of the name and address block; other n give "".
  std::string Line(int n) const {
    return n >= 1 && n <= 4 ? StrAt(kLine1Offset + 31 * (n - 1), kLineMax) : std::string();
  }
  void SetLine(int n, std::string_view s) {
    if (n >= 1 && n <= 4) SetStrAt(kLine1Offset + 31 * (n - 1), kLineMax, s);
  }

  // The key of the company's municipality in the multiplier store; "" when none.
  std::string Municipality() const { return StrAt(kMunicipalityOffset, kMunicipalityMax); }
  void SetMunicipality(std::string_view s) {
    SetStrAt(kMunicipalityOffset, kMunicipalityMax, s);
  }

  // The check box word as stored; bit 0 is the tick.
  std::uint16_t HalfRatesWord() const { return U16At(kHalfRatesOffset); }
  bool HalfRates() const { return (HalfRatesWord() & 1) != 0; }
  void SetHalfRatesWord(std::uint16_t w) { SetU16At(kHalfRatesOffset, w); }
  void SetHalfRates(bool on) {
    SetHalfRatesWord(static_cast<std::uint16_t>((HalfRatesWord() & ~1u) | (on ? 1u : 0u)));
  }

  std::uint16_t AllowanceClass() const { return U16At(kAllowanceClassOffset); }
  void SetAllowanceClass(std::uint16_t v) { SetU16At(kAllowanceClassOffset, v); }

  // Packed DOS date and time of the last confirmed edit; 0 = never.
  std::uint32_t LastChange() const { return U32At(kLastChangeOffset); }
  void SetLastChange(std::uint32_t v) { SetU32At(kLastChangeOffset, v); }
};
