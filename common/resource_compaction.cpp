/*
 * Packs a resource file by switching it onto a temporary copy and committing that copy over the
 * original path; if this fails, the copy is dropped and the old stream is reopened.
 */
#include "common/resource_compaction.h"

#include <unistd.h>

#include "common/atomic_file.h"
#include "common/stream_error.h"

std::unique_ptr<TResourceFile> CompactResourceFile(std::unique_ptr<TResourceFile> file,
                                                   const std::string& path,
                                                   const std::string& tempPath,
                                                   std::uint16_t bufSize, bool& packed) {
  packed = false;
  if (!file) return file;
  const TStreamErrorsOff quiet;
  file->Flush();
  // The old file is the fallback later on, so nothing is switched unless it was flushed without
  // error.
  if (!file->Stream() || file->Stream()->Status != stOk) return file;
  auto temp = std::make_unique<TBufStream>(tempPath, stCreate, bufSize);
  if (temp->Status != stOk) {
    ::unlink(tempPath.c_str());
    return file;
  }
  std::unique_ptr<TStream> old = file->SwitchTo(std::move(temp), true);
  file->Flush();
  // The status is tested first, so an incompletely written copy is never committed.
  if (file->Stream()->Status == stOk &&
      atomic_file::Commit(tempPath, path) == atomic_file::kOk) {
    packed = true;
    return file;
  }
  // The index now points into the copy; the old file, complete on the disk
  // since the flush above, is read again instead.
  file.reset();
  ::unlink(tempPath.c_str());
  if (!old) return nullptr;
  // The new resource file must start reading at offset 0.
  old->Seek(0);
  auto again = std::make_unique<TResourceFile>(std::move(old));
  if (again->Stream()->Status != stOk) return nullptr;
  return again;
}
