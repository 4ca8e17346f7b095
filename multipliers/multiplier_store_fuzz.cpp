// Arbitrary bytes as HEBESATZ.DAT, opened as the program opens it (a damaged
// file is set aside and a new store made), then used as the maintenance
// dialogs and the company commands use it: every entry read, one put, a
// reference added and released, one deleted, and the compaction at the end.
// The compacted file must open again read-only and hold what was put.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "common/store_hooks.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/fuzz_program_dir.h"
#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 16384) return 0;  // a few hundred entries; more only slows the run
  dir.Clear();
  store_hooks::ProgramDir = dir.Dir();
  dir.Write("HEBESATZ.DAT", std::string_view(reinterpret_cast<const char*>(data), size));

  if (!OpenMultiplierStore()) std::abort();  // the directory is writable
  const auto keys = MultiplierKeys();
  for (int i = 0; i < keys->Count(); ++i) {
    const std::string& key = *keys->At(i);
    if (auto e = GetMultiplierEntry(key)) e->MultiplierText();
    FindMunicipality(key);
  }
  FindMunicipality("12345 BERLIN");

  const std::string added = MultiplierKey("Neustadt");  // the file may hold it already
  std::string deleted;
  if (keys->Count() > 0) {
    AddMultiplierReference(*keys->At(0));
    ReleaseMultiplierReference(*keys->At(keys->Count() - 1));
    deleted = *keys->At(keys->Count() / 2);
    DeleteMultiplierEntry(deleted);
    if (deleted == added) deleted.clear();
  }
  TMultiplierEntry put;
  put.SetMultiplierText("415");
  put.SetRefCount(2);
  PutMultiplierEntry(put, added);
  AddMultiplierReference(added);
  const int count = MultiplierStore()->Count();
  // Entries whose bytes lie outside the file cannot be read and are dropped
  // by the compaction; every entry that can be read must survive it as it is.
  std::map<std::string, TMultiplierData> readable;
  const auto now = MultiplierKeys();
  for (int i = 0; i < now->Count(); ++i)
    if (auto e = GetMultiplierEntry(*now->At(i))) readable[*now->At(i)] = e->Data;
  CloseMultiplierStore();

  if (!OpenMultiplierStoreForReading()) std::abort();
  const int after = MultiplierStore()->Count();
  if (after > count || after < static_cast<int>(readable.size())) std::abort();
  for (const auto& [key, data] : readable) {
    const auto e = GetMultiplierEntry(key);
    if (!e || !(e->Data == data)) std::abort();
  }
  const auto back = GetMultiplierEntry(added);
  if (!back || back->MultiplierText() != "415" || back->RefCount() != 3) std::abort();
  if (!deleted.empty() && GetMultiplierEntry(deleted)) std::abort();
  CloseMultiplierStore();
  return 0;
}
