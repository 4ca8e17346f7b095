// Pairs of a name and a 32-bit value, kept in the byte order of the names;
// the multiplier list orders its entries by multiplier with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"

class TNamedValue : public TObject {
 public:
  TNamedValue(std::string aName, int32_t aValue) : name(std::move(aName)), value(aValue) {}

  std::string name;
  int32_t value;
};

// With Duplicates set by its owner, a new item goes before the items of an
// equal name: inserting in descending order of a second key leaves equal
// names in ascending order of it.
class TNamedValueCollection : public TSortedCollection<TNamedValue, std::string> {
 public:
  TNamedValueCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

  using TSortedCollection::Insert;
  bool Insert(std::string name, int32_t value) {
    return Insert(std::make_unique<TNamedValue>(std::move(name), value));
  }

  const std::string& KeyOf(const TNamedValue& item) const override { return item.name; }
  int Compare(const std::string& a, const std::string& b) const override {
    return CompareStrings(a, b);
  }
  std::string GetText(int index) const override;

 protected:
  // Not a stored type; the form (name, then value) serves only a dump.
  ItemPtr GetItem(TStream& s) override;
  void PutItem(TStream& s, const TNamedValue* item) const override;
};
