/*
 * Supplies the string order the sorted string collections share and registers the three collection
 * types for streams.
 */
#include "platform/tv/collection.h"

#include <cstring>

int CompareStrings(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  int c = std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool RegisterCollections() {
  bool ok = RegisterType(MakeStreamRec<TCollection>(kCollectionTypeId));
  // The call stands left of && so that an earlier failure does not skip this registration.
  ok = RegisterType(MakeStreamRec<TStringCollection>(kStringCollectionTypeId)) && ok;
  ok = RegisterType(MakeStreamRec<TStrCollection>(kStrCollectionTypeId)) && ok;
  return ok;
}
