// The inputs of the computation under the law from 2008 for one company:
// the 256 bytes of NAME.MAN/GEWST08.DAT, little-endian.
//
//   0  "GS08"           magic
//   4  u16 1            version
//   6  u16 Year         the EZ, 2008-2099
//   8 + 8k  i64 field k amounts in whole euros, k = 0..30 (24..30 reserved)
//
// The bytes are the record: reserved fields stay as read and go back to
// disk unchanged. A new record is all zero with the magic and version set
// (Year 0: the reader and NewGewSt08Record put the default EZ there).
//
//   TGewSt08Record rec = NewGewSt08Record(2024);
//   rec.SetProfit(60000);
//   rec.Amount(TGewSt08Record::kProfit)        // 60000, the same field by number
//   GewSt08FieldInfo(TGewSt08Record::kProfit)  // {"Profit", -999999999999, 999999999999}
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_record.h"

class TGewSt08Record : public TFixedRecord<256> {
 public:
  static constexpr std::size_t kMagicOffset = 0;
  static constexpr std::size_t kVersionOffset = 4;
  static constexpr std::size_t kYearOffset = 6;
  static constexpr std::size_t kAmountsOffset = 8;
  static constexpr int kAmountCount = 31;  // fields 0..30, 24..30 reserved
  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::string_view kMagic = "GS08";

  static constexpr int kMinYear = 2008;
  static constexpr int kMaxYear = 2099;
  static constexpr std::int64_t kMaxAmount = 999999999999;  // euros
  static constexpr std::int64_t kMaxMultiplier = 9999;

  // The field numbers k.
  static constexpr int kProfit = 0;
  static constexpr int kDebtCharges = 1;
  static constexpr int kAnnuities = 2;
  static constexpr int kSilentPartners = 3;
  static constexpr int kRentMovable = 4;
  static constexpr int kRentImmovable = 5;
  static constexpr int kLicences = 6;
  static constexpr int kKGaAShares = 7;
  static constexpr int kDividends = 8;
  static constexpr int kPartnershipLosses = 9;
  static constexpr int kCorporateDonations = 10;
  static constexpr int kShareWriteDowns = 11;
  static constexpr int kForeignTaxes = 12;
  static constexpr int kPropertyValue = 13;
  static constexpr int kExtendedPropertyReduction = 14;
  static constexpr int kPartnershipProfits = 15;
  static constexpr int kQualifyingDividends = 16;
  static constexpr int kForeignEstablishment = 17;
  static constexpr int kDonations = 18;
  static constexpr int kForeignDividends = 19;
  static constexpr int kTreatyDividends = 20;
  static constexpr int kLossCarryForward = 21;
  static constexpr int kPrepayments = 22;
  static constexpr int kMultiplier = 23;
  static constexpr int kFieldCount = 24;  // the named fields, 0..23

  // Magic and version set, everything else 0.
  TGewSt08Record() { SetHeader(); }
  void SetHeader() {
    for (std::size_t i = 0; i < kMagic.size(); ++i)
      Bytes()[kMagicOffset + i] = static_cast<std::uint8_t>(kMagic[i]);
    SetU16At(kVersionOffset, kVersion);
  }
  bool HasMagic() const {
    for (std::size_t i = 0; i < kMagic.size(); ++i)
      if (Bytes()[kMagicOffset + i] != static_cast<std::uint8_t>(kMagic[i])) return false;
    return true;
  }
  std::uint16_t Version() const { return U16At(kVersionOffset); }

  int Year() const { return U16At(kYearOffset); }
  void SetYear(int v) { SetU16At(kYearOffset, static_cast<std::uint16_t>(v)); }

  // Field k, 0..30; outside that 0 and not written.
  std::int64_t Amount(int k) const {
    if (k < 0 || k >= kAmountCount) return 0;
    const std::size_t off = kAmountsOffset + 8 * static_cast<std::size_t>(k);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(U32At(off)) |
                                     (static_cast<std::uint64_t>(U32At(off + 4)) << 32));
  }
  void SetAmount(int k, std::int64_t v) {
    if (k < 0 || k >= kAmountCount) return;
    const std::size_t off = kAmountsOffset + 8 * static_cast<std::size_t>(k);
    const auto u = static_cast<std::uint64_t>(v);
    SetU32At(off, static_cast<std::uint32_t>(u));
    SetU32At(off + 4, static_cast<std::uint32_t>(u >> 32));
  }

  // The named fields in whole euros.
  std::int64_t Profit() const { return Amount(kProfit); }
  void SetProfit(std::int64_t v) { SetAmount(kProfit, v); }
  std::int64_t DebtCharges() const { return Amount(kDebtCharges); }
  void SetDebtCharges(std::int64_t v) { SetAmount(kDebtCharges, v); }
  std::int64_t Annuities() const { return Amount(kAnnuities); }
  void SetAnnuities(std::int64_t v) { SetAmount(kAnnuities, v); }
  std::int64_t SilentPartners() const { return Amount(kSilentPartners); }
  void SetSilentPartners(std::int64_t v) { SetAmount(kSilentPartners, v); }
  std::int64_t RentMovable() const { return Amount(kRentMovable); }
  void SetRentMovable(std::int64_t v) { SetAmount(kRentMovable, v); }
  std::int64_t RentImmovable() const { return Amount(kRentImmovable); }
  void SetRentImmovable(std::int64_t v) { SetAmount(kRentImmovable, v); }
  std::int64_t Licences() const { return Amount(kLicences); }
  void SetLicences(std::int64_t v) { SetAmount(kLicences, v); }
  std::int64_t KGaAShares() const { return Amount(kKGaAShares); }
  void SetKGaAShares(std::int64_t v) { SetAmount(kKGaAShares, v); }
  std::int64_t Dividends() const { return Amount(kDividends); }
  void SetDividends(std::int64_t v) { SetAmount(kDividends, v); }
  std::int64_t PartnershipLosses() const { return Amount(kPartnershipLosses); }
  void SetPartnershipLosses(std::int64_t v) { SetAmount(kPartnershipLosses, v); }
  std::int64_t CorporateDonations() const { return Amount(kCorporateDonations); }
  void SetCorporateDonations(std::int64_t v) { SetAmount(kCorporateDonations, v); }
  std::int64_t ShareWriteDowns() const { return Amount(kShareWriteDowns); }
  void SetShareWriteDowns(std::int64_t v) { SetAmount(kShareWriteDowns, v); }
  std::int64_t ForeignTaxes() const { return Amount(kForeignTaxes); }
  void SetForeignTaxes(std::int64_t v) { SetAmount(kForeignTaxes, v); }
  std::int64_t PropertyValue() const { return Amount(kPropertyValue); }
  void SetPropertyValue(std::int64_t v) { SetAmount(kPropertyValue, v); }
  std::int64_t ExtendedPropertyReduction() const { return Amount(kExtendedPropertyReduction); }
  void SetExtendedPropertyReduction(std::int64_t v) { SetAmount(kExtendedPropertyReduction, v); }
  std::int64_t PartnershipProfits() const { return Amount(kPartnershipProfits); }
  void SetPartnershipProfits(std::int64_t v) { SetAmount(kPartnershipProfits, v); }
  std::int64_t QualifyingDividends() const { return Amount(kQualifyingDividends); }
  void SetQualifyingDividends(std::int64_t v) { SetAmount(kQualifyingDividends, v); }
  std::int64_t ForeignEstablishment() const { return Amount(kForeignEstablishment); }
  void SetForeignEstablishment(std::int64_t v) { SetAmount(kForeignEstablishment, v); }
  std::int64_t Donations() const { return Amount(kDonations); }
  void SetDonations(std::int64_t v) { SetAmount(kDonations, v); }
  std::int64_t ForeignDividends() const { return Amount(kForeignDividends); }
  void SetForeignDividends(std::int64_t v) { SetAmount(kForeignDividends, v); }
  std::int64_t TreatyDividends() const { return Amount(kTreatyDividends); }
  void SetTreatyDividends(std::int64_t v) { SetAmount(kTreatyDividends, v); }
  std::int64_t LossCarryForward() const { return Amount(kLossCarryForward); }
  void SetLossCarryForward(std::int64_t v) { SetAmount(kLossCarryForward, v); }
  std::int64_t Prepayments() const { return Amount(kPrepayments); }
  void SetPrepayments(std::int64_t v) { SetAmount(kPrepayments, v); }
  std::int64_t Multiplier() const { return Amount(kMultiplier); }
  void SetMultiplier(std::int64_t v) { SetAmount(kMultiplier, v); }
};

// What a named field may hold: its name as the file layout names it and its
// range (Profit signed, Multiplier 0..9999, every other amount
// 0..kMaxAmount). The dialog validates with it; the reader counts a value
// outside it as 0.
struct TGewSt08FieldInfo {
  std::string_view Name;
  std::int64_t Min;
  std::int64_t Max;
};
// k in 0..kFieldCount-1; reserved and other numbers give {"", 0, 0}.
TGewSt08FieldInfo GewSt08FieldInfo(int k);

// A record of empty values for the EZ `year`.
TGewSt08Record NewGewSt08Record(int year);

// The EZ an empty record gets: the current calendar year - 1.
int DefaultGewSt08Year();
