/*
 * Supplies the text and the stream form of name and value items.
 */
#include "common/named_value.h"

std::string TNamedValueCollection::GetText(int index) const {
  const TNamedValue* item = At(index);
  return item ? item->name : std::string();
}

TNamedValueCollection::ItemPtr TNamedValueCollection::GetItem(TStream& s) {
  // Read in its own statement because the order in which function arguments are evaluated is not
  // fixed.
  std::string name = s.ReadStr();
  const int32_t value = s.ReadI32();
  return std::make_unique<TNamedValue>(std::move(name), value);
}

void TNamedValueCollection::PutItem(TStream& s, const TNamedValue* item) const {
  s.WriteStr(item ? item->name : std::string());
  s.WriteI32(item ? item->value : 0);
}
