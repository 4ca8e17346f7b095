// The options of the multiplier list as an object: the output flow holds
// the dialog's data record in one, and the stream system knows its form
// (type word, destination, a reserved word, order: 6 bytes).
#pragma once

#include <cstdint>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "settings/settings_file.h"

// ListDestination and ListOrder, the last block of TARVOPG.CFG.
using TMultiplierListOptions = TMultiplierListOptionsBlock;

class TMultiplierListOptionsHolder : public TObject {
 public:
  static constexpr uint16_t kStreamType = 3202;

  TMultiplierListOptionsHolder() = default;
  explicit TMultiplierListOptionsHolder(TStream& s);
  void Store(TStream& s) const;

  TMultiplierListOptions Options;
};
