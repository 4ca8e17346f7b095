#include "common/resource_store.h"

#include <unistd.h>

#include "common/atomic_file.h"

namespace resource_store {

namespace {
constexpr std::uint16_t kBufferSize = 1024;
// Packing copies the whole file: in larger pieces it takes a few writes
// instead of one per kilobyte.
constexpr std::uint16_t kPackBufferSize = 32768;

// Copies the entries the index names into tempPath, syncs it and renames it
// over path. Until that rename the old file is as it was, so a kill at any
// moment leaves the old file or the packed one, and at worst the temporary
// file, which the program removes at its next start. When anything fails the
// store goes on with the old file as it is on the disk; nil only when that
// cannot be read again.
void Pack(std::unique_ptr<TResourceFile>& store, const std::string& path,
          const std::string& tempPath) {
  if (!store) return;
  const TStreamErrorsOff quiet;
  store->Flush();
  if (!store->Stream() || store->Stream()->Status != stOk) return;
  auto temp = std::make_unique<TBufStream>(tempPath, stCreate, kPackBufferSize);
  if (temp->Status != stOk) {
    ::unlink(tempPath.c_str());
    return;
  }
  std::unique_ptr<TStream> old = store->SwitchTo(std::move(temp), true);
  store->Flush();
  if (store->Stream()->Status == stOk && atomic_file::Commit(tempPath, path) == atomic_file::kOk)
    return;
  // The index now points into the copy; the old file, complete on the disk
  // since the flush above, is read again instead.
  store.reset();
  ::unlink(tempPath.c_str());
  if (!old) return;
  old->Seek(0);
  auto again = std::make_unique<TResourceFile>(std::move(old));
  if (again->Stream()->Status == stOk) store = std::move(again);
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
