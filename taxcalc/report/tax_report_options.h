// The holder of the tax report options (method, destination, address
// position, iteration option): the 8-byte block of TARVOPG.CFG at offset
// 464, carried through the options dialog as its data record.
#pragma once

#include <cstdint>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "settings/settings_file.h"

class TTaxReportOptions : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 3025;

  TTaxReportOptions() { Block.Clear(); }
  explicit TTaxReportOptions(TStream& s) {
    Block.Clear();
    s.Read(Block.Bytes().data(), TTaxReportOptionsBlock::kSize);
  }
  void Store(TStream& s) const { s.Write(Block.Bytes().data(), TTaxReportOptionsBlock::kSize); }

  TTaxReportOptionsBlock Block;
};

// Registers 3025; repeated calls do nothing.
void RegisterTaxReportOptions();
