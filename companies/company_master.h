// The master data of one company as a stream object (type 3005): the whole
// content of FISTAMM.GST is this object written with Put.
#pragma once

#include <cstdint>

#include "companies/company_master_rec.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

class TCompanyMaster : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 3005;

  TCompanyMaster() = default;
  explicit TCompanyMaster(const TCompanyMasterRec& r) : Rec(r) {}
  // Stream constructor: the 172 bytes after the type word.
  explicit TCompanyMaster(TStream& s) { s.Read(Rec.Bytes().data(), TCompanyMasterRec::kSize); }
  void Store(TStream& s) const { s.Write(Rec.Bytes().data(), TCompanyMasterRec::kSize); }

  TCompanyMasterRec Rec;
};

// Registers type 3005; repeated calls do nothing.
void RegisterCompanyMaster();
