// TARVOPG.DAT in the open company's directory: the earnings record, then the
// capital record, 298 bytes, no header. The two records are held in memory
// for the whole run; the entry dialogs edit them in place and the tax
// computation copies them.
#pragma once

#include <cstdint>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "taxinput/capital_record.h"
#include "taxinput/earnings_record.h"

inline constexpr const char* kTaxDataFileName = "TARVOPG.DAT";
inline constexpr std::size_t kTaxDataFileSize = TEarningsRecord::kSize + TCapitalRecord::kSize;

// The records of the open company (the defaults while none is open).
inline TEarningsRecord CurrentEarnings;
inline TCapitalRecord CurrentCapital;

// Makes the records those of CurrentCompany: defaults first, then the bytes
// the file holds, in file order (a short file leaves the rest at defaults).
// False when the file exists but cannot be read (a directory in its place,
// no permission): the records stay at the defaults, and saving will not put
// them over it.
bool LoadCompanyTaxData();

// Writes both records atomically. True when written, or when there was
// nothing to write (no company open, or a file that could not be read is
// still at the defaults, so it is not replaced by them). On failure the
// user is told, the records stay in memory and the old file is untouched.
bool SaveCompanyTaxData();

// The same, but only when the file does not hold these bytes already (as
// read whole, or as last written): the end of the run has no reason to
// write, or to fail on a full disk, for data nobody changed.
bool SaveChangedCompanyTaxData();

// Lets SwitchCompany and the shut-down of the company store load and save
// the tax data. The frame calls it once at start-up.
void ConnectCompanyTaxData();

// The registered holders (stream types 3125 and 3015): the record bytes
// after the type word. The program never writes them to a stream itself.
class TEarningsHolder : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 3125;
  TEarningsHolder() = default;
  explicit TEarningsHolder(TStream& s) { s.Read(Rec.Bytes().data(), TEarningsRecord::kSize); }
  void Store(TStream& s) const { s.Write(Rec.Bytes().data(), TEarningsRecord::kSize); }
  TEarningsRecord Rec;
};

class TCapitalHolder : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 3015;
  TCapitalHolder() = default;
  explicit TCapitalHolder(TStream& s) { s.Read(Rec.Bytes().data(), TCapitalRecord::kSize); }
  void Store(TStream& s) const { s.Write(Rec.Bytes().data(), TCapitalRecord::kSize); }
  TCapitalRecord Rec;
};

// Registers 3125 and 3015; repeated calls do nothing.
void RegisterTaxDataHolders();
