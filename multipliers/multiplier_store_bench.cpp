// A multiplier store of about every German municipality (11,000): opened,
// searched, updated and compacted, as a tax adviser's office would use it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/store_hooks.h"
#include "multipliers/elapsed_for_bench.h"
#include "multipliers/municipalities_for_bench.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"

namespace {

using bench_store::kMunicipalities;
using bench_store::Name;

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tarvo-multiplier-bench";
  // A run that ended early leaves its directory behind; clearing it first keeps an old
  // HEBESATZ.DAT out of the build time and the sizes.
  fs::remove_all(dir);
  fs::create_directories(dir);
  store_hooks::ProgramDir = dir.string() + "/";
  RegisterMultiplierEntry();

  auto t = std::chrono::steady_clock::now();
  bench_store::WriteMunicipalities();
  std::printf("build %d entries:          %8.1f ms, %ju bytes\n", kMunicipalities, MsSince(t),
              static_cast<std::uintmax_t>(fs::file_size(dir / "HEBESATZ.DAT")));

  t = std::chrono::steady_clock::now();
  if (!OpenMultiplierStore()) return 1;
  std::printf("open:                       %8.1f ms\n", MsSince(t));

  t = std::chrono::steady_clock::now();
  auto keys = MultiplierKeys();
  std::printf("MultiplierKeys:             %8.1f ms (%d keys)\n", MsSince(t), keys->Count());

  constexpr int kSearches = 20;
  t = std::chrono::steady_clock::now();
  int sum = 0;
  // The highest index is 19 * 541 = 10279, inside the 11,000 names, so the searches are spread
  // over the whole table. Printing the sum keeps the results in use.
  for (int i = 0; i < kSearches; ++i) sum += FindMunicipality("12345 " + Name(i * 541));
  std::printf("FindMunicipality:           %8.2f ms each (checksum %d)\n", MsSince(t) / kSearches, sum);

  constexpr int kReferenceChanges = 100;
  t = std::chrono::steady_clock::now();
  // The indices run from 0 to 99 * 97 = 9603 without repeating, so 100 different entries are
  // changed.
  for (int i = 0; i < kReferenceChanges; ++i) AddMultiplierReference(Name(i * 97));
  std::printf("reference change + flush:   %8.2f ms each\n", MsSince(t) / kReferenceChanges);

  constexpr int kEdits = 20;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < kEdits; ++i) {
    TMultiplierEntry e;
    e.SetMultiplierText("490");
    PutMultiplierEntry(e, Name(i * 13));
  }
  // 5 is no multiple of 13, so the deletion meets an entry that the loop left alone. It counts as
  // one more change, hence the division by kEdits + 1.
  DeleteMultiplierEntry(Name(5));
  std::printf("entry change + flush:       %8.2f ms each\n", MsSince(t) / (kEdits + 1));

  // The size must be taken before closing: the edits above set MultipliersChanged, so
  // CloseMultiplierStore() compacts the file and the dead space is gone afterwards.
  const auto before = fs::file_size(dir / "HEBESATZ.DAT");
  t = std::chrono::steady_clock::now();
  CloseMultiplierStore();
  std::printf("compact and close:          %8.1f ms (%ju -> %ju bytes)\n", MsSince(t),
              static_cast<std::uintmax_t>(before),
              static_cast<std::uintmax_t>(fs::file_size(dir / "HEBESATZ.DAT")));
  fs::remove_all(dir);
  return 0;
}
