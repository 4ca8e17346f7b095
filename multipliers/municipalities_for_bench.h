// For the benchmarks: a multiplier store of about every German municipality
// (11,000), written straight to the program directory's file.
#pragma once

#include <memory>
#include <string>

#include "multipliers/multiplier_store.h"
#include "platform/tv/resource_file.h"

namespace bench_store {

constexpr int kMunicipalities = 11000;

// Names all different, as a real store has them.
inline std::string Name(int i) {
  static const char* const stems[] = {"BAD ", "NEU", "ALT", "OBER", "UNTER", "GROSS", "KLEIN", ""};
  static const char* const ends[] = {"DORF", "HAUSEN", "BACH", "BERG", "STADT", "HEIM", "FELD"};
  return std::string(stems[i % 8]) + "ORT" + std::to_string(i) + ends[i % 7];
}

// Entry i is Name(i) with the multiplier 300 + i % 200 and, with refCounts,
// i % 5 references.
inline void WriteMunicipalities(bool refCounts = false) {
  TResourceFile file(std::make_unique<TBufStream>(MultiplierStorePath(), stCreate, 1024));
  for (int i = 0; i < kMunicipalities; ++i) {
    TMultiplierEntry e;
    e.SetMultiplierText(std::to_string(300 + i % 200));
    if (refCounts) e.SetRefCount(i % 5);
    file.Put(&e, Name(i));
  }
}

}  // namespace bench_store
