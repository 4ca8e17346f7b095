/*
 * Reads and writes the options as three words in a fixed order; the middle one is dropped on
 * reading and written as zero.
 */
#include "multipliers/list/multiplier_list_options.h"

TMultiplierListOptionsHolder::TMultiplierListOptionsHolder(TStream& s) {
  Options.SetListDestination(s.ReadU16());
  s.ReadU16();
  Options.SetListOrder(s.ReadU16());
}

void TMultiplierListOptionsHolder::Store(TStream& s) const {
  s.WriteU16(Options.ListDestination());
  s.WriteU16(0);
  s.WriteU16(Options.ListOrder());
}
