/*
 * Holds the names and ranges of the fields and makes empty records. The file reader and the
 * computation both take their limits from this table, so a range changed here changes what both
 * count as 0.
 */
#include "taxlaw/gewst08_record.h"

#include <array>

#include "platform/dos/file_time.h"

namespace {

constexpr std::int64_t kMax = TGewSt08Record::kMaxAmount;

// The position in the table is the field number k, so the order must match the constants in the
// class: KGaAShares is the eighth entry, k = 7.
constexpr std::array<TGewSt08FieldInfo, TGewSt08Record::kFieldCount> kFields = {{
    {"Profit", -kMax, kMax},
    {"DebtCharges", 0, kMax},
    {"Annuities", 0, kMax},
    {"SilentPartners", 0, kMax},
    {"RentMovable", 0, kMax},
    {"RentImmovable", 0, kMax},
    {"Licences", 0, kMax},
    {"KGaAShares", 0, kMax},
    {"Dividends", 0, kMax},
    {"PartnershipLosses", 0, kMax},
    {"CorporateDonations", 0, kMax},
    {"ShareWriteDowns", 0, kMax},
    {"ForeignTaxes", 0, kMax},
    {"PropertyValue", 0, kMax},
    {"ExtendedPropertyReduction", 0, kMax},
    {"PartnershipProfits", 0, kMax},
    {"QualifyingDividends", 0, kMax},
    {"ForeignEstablishment", 0, kMax},
    {"Donations", 0, kMax},
    {"ForeignDividends", 0, kMax},
    {"TreatyDividends", 0, kMax},
    {"LossCarryForward", 0, kMax},
    {"Prepayments", 0, kMax},
    {"Multiplier", 0, TGewSt08Record::kMaxMultiplier},
}};

}  // namespace

TGewSt08FieldInfo GewSt08FieldInfo(int k) {
  if (k < 0 || k >= TGewSt08Record::kFieldCount) return {"", 0, 0};
  return kFields[static_cast<std::size_t>(k)];
}

TGewSt08Record NewGewSt08Record(int year) {
  TGewSt08Record rec;
  // The year is not checked here; SetYear cuts it to 16 bits.
  rec.SetYear(year);
  return rec;
}

int DefaultGewSt08Year() { return dos::Now().year - 1; }
