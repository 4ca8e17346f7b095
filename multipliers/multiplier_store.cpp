#include "multipliers/multiplier_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/resource_store.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"
#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/stream.h"

namespace {

std::unique_ptr<TResourceFile> store;

// Far beyond a store of every municipality (about 430 KB).
constexpr std::size_t kInMemoryLimit = 64u << 20;

// Renames a damaged store out of the way under the first free backup name.
std::string SetAside(const std::string& path) {
  const std::string& dir = store_hooks::ProgramDir;
  for (int n = 0; n < 100; ++n) {
    char ext[8];
    if (n == 0)
      std::snprintf(ext, sizeof ext, "BAK");
    else
      std::snprintf(ext, sizeof ext, "B%02d", n);
    const std::string name = std::string("HEBESATZ.") + ext;
    if (dos::LookupExisting(dir, name)) continue;
    if (dos::Rename(path, dos::FindExisting(dir, name)) == dos::kOk) return name;
    return {};
  }
  return {};
}

void TellSetAside(const std::string& backupName) {
  if (backupName.empty())
    store_hooks::Error("\3Die Datei HEBESATZ.DAT ist beschädigt\rund konnte nicht beiseitegelegt "
                       "werden."_cp);
  else
    store_hooks::Error("\3Die Datei HEBESATZ.DAT war beschädigt.\rSie wurde unter dem Namen "_cp +
                       backupName + "\rbeiseitegelegt."_cp);
}

std::string TempPath() { return dos::FindExisting(store_hooks::ProgramDir, "HEBESATZ.$$$"); }

// Every change reaches the disk at once; a large store is packed as soon as
// the dead space its changes leave behind outgrows what is live.
bool FlushStore() { return resource_store::Flush(store, MultiplierStorePath(), TempPath()); }

// The file opened and its index read, once. Nullptr with damaged set when
// it holds bytes that are no store or an index that cannot be read.
std::unique_ptr<TResourceFile> OpenStore(const std::string& path, std::uint16_t mode,
                                         bool& damaged) {
  auto stream = resource_store::OpenStream(path, mode);
  const bool opened = stream != nullptr;
  auto file = resource_store::OpenOn(std::move(stream));
  damaged = opened && !file;
  return file;
}

bool OpenExisting(const std::string& path) {
  bool damaged = false;
  store = OpenStore(path, stOpen, damaged);
  if (damaged) {
    // Never written over: moved aside, and a new store is made in its
    // place. When it cannot be moved it stays untouched and the program ends
    // as for a file that cannot be opened.
    TellSetAside(SetAside(path));
  }
  return store != nullptr;
}

}  // namespace

TResourceFile* MultiplierStore() { return store.get(); }

std::string MultiplierStorePath() {
  return dos::FindExisting(store_hooks::ProgramDir, "HEBESATZ.DAT");
}

bool OpenMultiplierStore() {
  RegisterMultiplierEntry();
  store.reset();
  MultipliersChanged = false;
  const std::string path = MultiplierStorePath();
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && OpenExisting(path)) return true;
  if (exists && dos::LookupExisting(store_hooks::ProgramDir, "HEBESATZ.DAT")) return false;
  // Missing, or just set aside: a new empty store.
  auto stream = resource_store::OpenStream(MultiplierStorePath(), stCreate);
  if (!stream) return false;
  store = std::make_unique<TResourceFile>(std::move(stream));
  return true;
}

bool OpenMultiplierStoreForReading() {
  RegisterMultiplierEntry();
  store.reset();
  MultipliersChanged = false;
  bool damaged = false;
  store = OpenStore(MultiplierStorePath(), stOpenRead, damaged);
  return store != nullptr;
}

bool OpenMultiplierStoreInMemory() {
  RegisterMultiplierEntry();
  store.reset();
  MultipliersChanged = false;
  std::string bytes;
  if (!atomic_file::ReadFile(MultiplierStorePath(), bytes, kInMemoryLimit + 1)) return false;
  // A store too large to hold is read from the file as it stands.
  if (bytes.size() > kInMemoryLimit) return OpenMultiplierStoreForReading();
  store = resource_store::OpenOn(std::make_unique<TMemoryStream>(bytes));
  return store != nullptr;
}

void CloseMultiplierStore() {
  resource_store::Close(store, MultipliersChanged, MultiplierStorePath(), TempPath());
}

std::string MultiplierKey(std::string_view name) {
  // Blanks around a name are invisible in the list: "  BERLIN" is BERLIN,
  // and a name of blanks only is no name.
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  std::string key = UpperCaseDE(name);
  if (key.size() > kMunicipalityKeyMax) key.resize(kMunicipalityKeyMax);
  return key;
}

std::unique_ptr<TStringCollection> MultiplierKeys() {
  const int count = store ? store->Count() : 0;
  auto keys = std::make_unique<TStringCollection>(count > 0 ? count : 1, 5);
  for (int i = 0; i < count; ++i) keys->Insert(store->KeyAt(i));
  return keys;
}

std::int16_t FindMunicipality(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || (text[start] >= '0' && text[start] <= '9')))
    ++start;
  const std::string_view s = text.substr(start);
  if (s.empty() || !store) return 0;
  const int count = store->Count();
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) keys.push_back(store->KeyAt(k));
  int found = -1;
  for (int k = 0; k < count; ++k)
    if (s.find(keys[k]) != std::string_view::npos) found = k;
  if (found < 0)
    for (int k = 0; k < count; ++k)
      if (keys[k].find(s) != std::string::npos) found = k;
  return static_cast<std::int16_t>(found < 0 ? 0 : found);
}

std::unique_ptr<TMultiplierEntry> GetMultiplierEntry(const std::string& key) {
  if (!store) return nullptr;
  // A damaged entry reads as missing instead of ending the program.
  return resource_store::Quietly([&] { return store->GetAs<TMultiplierEntry>(key); });
}

bool PutMultiplierEntry(const TMultiplierEntry& entry, const std::string& key) {
  if (!store) return false;
  store->Put(&entry, key);
  MultipliersChanged = true;
  return FlushStore();
}

bool PutMultiplierEntries(const std::vector<std::pair<std::string, TMultiplierEntry>>& entries) {
  if (!store) return false;
  // In key order every new key goes to the end of the index instead of
  // moving the thousands behind it.
  std::vector<const std::pair<std::string, TMultiplierEntry>*> inKeyOrder;
  inKeyOrder.reserve(entries.size());
  for (const auto& e : entries) inKeyOrder.push_back(&e);
  std::stable_sort(inKeyOrder.begin(), inKeyOrder.end(), [](const auto* a, const auto* b) {
    return CompareStrings(a->first, b->first) < 0;
  });
  for (const auto* e : inKeyOrder) store->Put(&e->second, e->first);
  MultipliersChanged = true;
  return FlushStore();
}

std::size_t MultiplierStoreCapacity() { return kMaxCollectionSize; }

bool DeleteMultiplierEntry(const std::string& key) {
  if (!store) return false;
  store->Delete(key);
  MultipliersChanged = true;
  return FlushStore();
}

namespace {

void ChangeReference(const std::string& key, int delta) {
  if (!store || key.empty()) return;
  auto entry = GetMultiplierEntry(key);
  if (!entry) return;
  const std::int32_t count = entry->RefCount();
  if (delta > 0 && count == INT32_MAX) return;
  if (delta < 0 && count <= 0) return;
  entry->SetRefCount(count + delta);
  store->Put(entry.get(), key);
  FlushStore();
}

}  // namespace

void AddMultiplierReference(const std::string& key) { ChangeReference(key, +1); }
void ReleaseMultiplierReference(const std::string& key) { ChangeReference(key, -1); }

void RegisterMultiplierEntry() {
  static const bool registered = [] {
    RegisterType(MakeStreamRec<TMultiplierEntry>(TMultiplierEntry::kStreamType));
    return true;
  }();
  (void)registered;
}
