#include "multipliers/list/multiplier_list.h"

#include <vector>

#include "common/named_value.h"
#include "common/real.h"
#include "common/real_to_str.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "companies/settings_file.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/resource_file.h"

using store_hooks::TextOf;

namespace {

// The key positions in the order of the list.
std::vector<int> ListPositions(TResourceFile& store, uint16_t order) {
  std::vector<int> positions;
  const int count = store.Count();
  positions.reserve(static_cast<std::size_t>(count));
  if (order == 0) {
    for (int i = 0; i < count; ++i) positions.push_back(i);
    return positions;
  }
  // Texts compared byte by byte, as the list always did: 1000 comes before
  // 250. Going down the keys while equal texts go in front leaves them in
  // name order.
  TNamedValueCollection byMultiplier(count, 10);
  byMultiplier.Duplicates = true;
  for (int i = count - 1; i >= 0; --i) {
    auto entry = store.GetAs<TMultiplierEntry>(store.KeyAt(i));
    byMultiplier.Insert(entry ? entry->MultiplierText() : std::string(), i);
  }
  for (int i = 0; i < byMultiplier.Count(); ++i) positions.push_back(byMultiplier.At(i)->value);
  return positions;
}

}  // namespace

std::unique_ptr<TMultiplierList> TMultiplierList::Init(uint8_t destination) {
  auto list = std::make_unique<TMultiplierList>(destination);
  if (!list->Build(TextOf(660), 72)) return nullptr;
  return list;
}

std::string MultiplierListLine(const std::string& multiplier, const std::string& key,
                               int32_t refCount) {
  std::string line = Spaces(10);
  line += Spaces(static_cast<int16_t>(4 - multiplier.size())) + multiplier;
  line += "  ";
  line += key;
  line += Spaces(static_cast<int16_t>(32 - key.size()));
  line += RealToStr(Real(refCount), 0);
  return line;
}

void TMultiplierList::BeginPage() {
  TReport::BeginPage();
  const std::string heading = TextOf(670);
  PutLine(heading + Spaces(static_cast<int16_t>(Width - 15 - static_cast<int>(heading.size()))) +
          TextOf(671) + RealToStr(Real(PageNumber), 0));
  PutLine("");
  PutLine(Spaces(10) + TextOf(672));
  PutLine(Spaces(10) + RepeatChar('\xC4', 44));
}

void TMultiplierList::Body() {
  TResourceFile* store = MultiplierStore();
  if (!store) return;
  for (int position : ListPositions(*store, MultiplierListOptionsBlock.ListOrder())) {
    const std::string key = store->KeyAt(position);
    auto entry = store->GetAs<TMultiplierEntry>(key);
    if (!entry) continue;
    AddLine(MultiplierListLine(entry->MultiplierText(), key, entry->RefCount()), 0);
  }
}
