#include "common/resource_store.h"

#include <unistd.h>

#include "common/resource_compaction.h"

namespace resource_store {

namespace {
constexpr std::uint16_t kBufferSize = 1024;
// Packing copies the whole file: in larger pieces it takes a few writes
// instead of one per kilobyte.
constexpr std::uint16_t kPackBufferSize = 32768;

void Pack(std::unique_ptr<TResourceFile>& store, const std::string& path,
          const std::string& tempPath) {
  bool packed = false;
  store = CompactResourceFile(std::move(store), path, tempPath, kPackBufferSize, packed);
}
}  // namespace

std::unique_ptr<TStream> OpenStream(const std::string& path, std::uint16_t mode) {
  auto s = Quietly([&] { return std::make_unique<TBufStream>(path, mode, kBufferSize); });
  if (s->Status != stOk) return nullptr;
  return s;
}

std::unique_ptr<TResourceFile> OpenOn(std::unique_ptr<TStream> stream) {
  if (!stream) return nullptr;
  auto file = Quietly([&] { return std::make_unique<TResourceFile>(std::move(stream)); });
  if (file->Stream()->Status != stOk || file->Start() == TResourceStart::Foreign) {
    // Nothing was changed, so closing writes nothing back.
    Quietly([&] {
      file.reset();
      return 0;
    });
    return nullptr;
  }
  return file;
}

void Flush(std::unique_ptr<TResourceFile>& store, const std::string& path,
           const std::string& tempPath) {
  // A store that was only read is never touched.
  if (!store || !store->Modified()) return;
  Quietly([&] {
    store->Flush();
    return 0;
  });
  // Every change leaves the index it replaced behind as dead space.
  if (store->DeadSize() > store->LiveSize()) Pack(store, path, tempPath);
}

void Close(std::unique_ptr<TResourceFile>& store, bool compact, const std::string& path,
           const std::string& tempPath) {
  if (!store) return;
  Flush(store, path, tempPath);
  // The file is complete on disk already, so whatever happens to the packed
  // copy, the old file stays usable.
  if (store && compact) Pack(store, path, tempPath);
  Quietly([&] {
    store.reset();
    return 0;
  });
}

}  // namespace resource_store
