#include "common/resource_store.h"

#include <unistd.h>

#include "common/atomic_file.h"

namespace resource_store {

namespace {
constexpr std::uint16_t kBufferSize = 1024;
}  // namespace

std::unique_ptr<TStream> OpenStream(const std::string& path, std::uint16_t mode) {
  auto s = Quietly([&] { return std::make_unique<TBufStream>(path, mode, kBufferSize); });
  if (s->Status != stOk) return nullptr;
  return s;
}

std::unique_ptr<TResourceFile> OpenOn(std::unique_ptr<TStream> stream) {
  if (!stream) return nullptr;
  TStream* raw = stream.get();
  auto file = Quietly([&] { return std::make_unique<TResourceFile>(std::move(stream)); });
  if (raw->Status != stOk) {
    // Nothing was changed, so closing writes nothing back.
    Quietly([&] {
      file.reset();
      return 0;
    });
    return nullptr;
  }
  return file;
}

void Flush(TResourceFile& store) {
  store.Flush();
  if (store.Stream()) store.Stream()->Flush();
}

void Close(std::unique_ptr<TResourceFile>& store, bool compact, const std::string& path,
           const std::string& tempPath) {
  if (!store) return;
  Flush(*store);
  if (!compact) {
    store.reset();
    return;
  }
  auto temp = OpenStream(tempPath, stCreate);
  if (!temp) {
    store.reset();
    ::unlink(tempPath.c_str());
    return;
  }
  // The old file is complete on disk already, so whatever happens to the
  // copy, it stays usable.
  const bool complete = Quietly([&] {
    std::unique_ptr<TStream> old = store->SwitchTo(std::move(temp), true);
    old.reset();
    Flush(*store);
    return store->Stream() != nullptr && store->Stream()->Status == stOk;
  });
  Quietly([&] {
    store.reset();
    return 0;
  });
  if (!complete || atomic_file::Commit(tempPath, path) != atomic_file::kOk)
    ::unlink(tempPath.c_str());
}

}  // namespace resource_store
