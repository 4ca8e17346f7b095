#include "common/resource_store.h"

#include <unistd.h>

#include <optional>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/write_failure.h"

namespace resource_store {

namespace {
constexpr std::uint16_t kBufferSize = 1024;
// Packing copies the whole file: in larger pieces it takes a few writes
// instead of one per kilobyte.
constexpr std::uint16_t kPackBufferSize = 32768;

// Why a write failed, for the message.
struct TFailure {
  int osError = 0;
  int dosCode = 0;
  std::string Reason() const { return WriteFailureReason(osError, dosCode); }
};

TFailure FailureOf(const TStream& s) { return {s.OsError, s.ErrorInfo}; }

std::string lastFailureReason;

// Tells the user that the store's file could not be written, and why.
void TellFailure(const std::string& path, const TFailure& failure, std::string_view consequence) {
  lastFailureReason = failure.Reason();
  store_hooks::Error(CannotWriteMessage(FileNameForMessage(path), lastFailureReason, consequence));
}

// Copies the entries the index names into tempPath, syncs it and renames it
// over path. Until that rename the old file is as it was, so a kill at any
// moment leaves the old file or the packed one, and at worst the temporary
// file, which the program removes at its next start. When anything fails the
// store goes on with the old file as it is on the disk (nil only when that
// cannot be read again), and the failure is handed back.
std::optional<TFailure> Pack(std::unique_ptr<TResourceFile>& store, const std::string& path,
                             const std::string& tempPath) {
  if (!store) return std::nullopt;
  const TStreamErrorsOff quiet;
  store->Flush();
  if (!store->Stream() || store->Stream()->Status != stOk) return std::nullopt;
  auto temp = std::make_unique<TBufStream>(tempPath, stCreate, kPackBufferSize);
  if (temp->Status != stOk) {
    ::unlink(tempPath.c_str());
    return FailureOf(*temp);
  }
  std::unique_ptr<TStream> old = store->SwitchTo(std::move(temp), true);
  store->Flush();
  TFailure failure = FailureOf(*store->Stream());
  if (store->Stream()->Status == stOk) {
    failure.dosCode = atomic_file::Commit(tempPath, path, &failure.osError);
    if (failure.dosCode == atomic_file::kOk) return std::nullopt;
  }
  // The index now points into the copy; the old file, complete on the disk
  // since the flush above, is read again instead.
  store.reset();
  ::unlink(tempPath.c_str());
  if (!old) return failure;
  old->Seek(0);
  auto again = std::make_unique<TResourceFile>(std::move(old));
  if (again->Stream()->Status == stOk) store = std::move(again);
  return failure;
}

// After a failed write the store's index holds what the file does not, and
// its stream has stopped: it is dropped without writing anything more, and
// the file, whose header still names the last complete set of entries, is
// read again.
void ReadBack(std::unique_ptr<TResourceFile>& store, const std::string& path) {
  Quietly([&] {
    store.reset();
    return 0;
  });
  store = OpenOn(OpenStream(path, stOpen));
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

const std::string& LastFailureReason() { return lastFailureReason; }

bool Flush(std::unique_ptr<TResourceFile>& store, const std::string& path,
           const std::string& tempPath) {
  if (!store || !store->Stream()) return true;
  TStream& stream = *store->Stream();
  // A put whose object could not be written fails the stream without
  // changing the index: that is a lost change as well. A store that was only
  // read is never touched.
  const bool putFailed = stream.Status == stWriteError || stream.Status == stPutError;
  if (!store->Modified() && !putFailed) return true;
  if (stream.Status == stOk) {
    Quietly([&] {
      store->Flush();
      return 0;
    });
  }
  if (stream.Status != stOk) {
    const TFailure failure = FailureOf(stream);
    ReadBack(store, path);
    TellFailure(path, failure, "Die Änderung ist nicht gespeichert."_cp);
    return false;
  }
  // Every change leaves the index it replaced behind as dead space.
  if (store->DeadSize() > store->LiveSize()) Pack(store, path, tempPath);
  return true;
}

void Close(std::unique_ptr<TResourceFile>& store, bool compact, const std::string& path,
           const std::string& tempPath) {
  if (!store) return;
  const bool flushed = Flush(store, path, tempPath);
  // The file is complete on disk already, so whatever happens to the packed
  // copy, the old file stays usable.
  if (flushed && store && compact) {
    if (const auto failure = Pack(store, path, tempPath)) {
      TellFailure(path, *failure, "Ihre Einträge sind unverändert erhalten."_cp);
    }
  }
  Quietly([&] {
    store.reset();
    return 0;
  });
}

}  // namespace resource_store
