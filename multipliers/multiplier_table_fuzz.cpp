// Any bytes as a downloaded table: reading must never crash, and whatever
// it takes over must be a key and a multiplier the store can hold, in file
// order, each key once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "multipliers/multiplier_store.h"
#include "multipliers/multiplier_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const TMultiplierTable t = ReadMultiplierTable(bytes, {});
  if (!t.found && !(t.rows.empty() && t.conflicts.empty())) std::abort();
  std::set<std::string> keys;
  int line = 0;
  for (const TMultiplierRow& r : t.rows) {
    if (r.key.empty() || r.key.size() > kMunicipalityKeyMax || r.key != MultiplierKey(r.key))
      std::abort();
    if (r.multiplier.empty() || r.multiplier.size() > TMultiplierData::kMultiplierTextMax ||
        r.multiplier.find_first_not_of("0123456789") != std::string::npos)
      std::abort();
    if (!keys.insert(r.key).second || r.line <= line) std::abort();
    line = r.line;
  }
  for (const TMultiplierConflict& c : t.conflicts)
    if (c.line <= t.headerLine) std::abort();
  return 0;
}
