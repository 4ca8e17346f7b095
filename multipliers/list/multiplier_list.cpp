#include "multipliers/list/multiplier_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/real.h"
#include "common/real_to_str.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"
#include "settings/settings_file.h"

using store_hooks::TextOf;

namespace {

struct TListEntry {
  std::string key;
  std::string multiplier;
  int32_t refCount;
};

std::optional<TListEntry> ReadEntry(TResourceFile& store, int position) {
  std::string key = store.KeyAt(position);
  auto entry = store.GetAs<TMultiplierEntry>(key);
  if (!entry) return std::nullopt;
  return TListEntry{std::move(key), entry->MultiplierText(), entry->RefCount()};
}

// The order by multiplier compares the texts byte by byte, as the list always
// did: 1000 comes before 250 and an empty text first; equal texts stay in
// name order. A stable sort of the key order gives exactly the order of the
// sorted collection this once was, without its insertions one by one.
std::vector<TListEntry> ByMultiplier(TResourceFile& store) {
  std::vector<TListEntry> entries;
  entries.reserve(static_cast<std::size_t>(store.Count()));
  for (int i = 0; i < store.Count(); ++i)
    if (auto e = ReadEntry(store, i)) entries.push_back(std::move(*e));
  std::stable_sort(entries.begin(), entries.end(), [](const TListEntry& a, const TListEntry& b) {
    return CompareStrings(a.multiplier, b.multiplier) < 0;
  });
  return entries;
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
  const auto add = [this](const TListEntry& e) {
    AddLine(MultiplierListLine(e.multiplier, e.key, e.refCount), 0);
  };
  if (MultiplierListOptionsBlock.ListOrder() != 0) {
    for (const TListEntry& e : ByMultiplier(*store)) add(e);
    return;
  }
  for (int i = 0; i < store->Count(); ++i)
    if (auto e = ReadEntry(*store, i)) add(*e);
}
