// The steps the program's resource-file stores (the multiplier file, the
// driver file) share: opening their buffered stream without the stream error
// report, writing every change through at once, and the compaction at the
// end, which replaces the file only by a completely written copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/stream_error.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/stream.h"

namespace resource_store {

// Runs fn with the stream error report switched off: these accesses expect
// failures and test the status themselves.
template <class Fn>
auto Quietly(Fn fn) {
  const TStreamErrorsOff quiet;
  return fn();
}

// A buffered stream (1024 bytes) on the host file; nullptr when it cannot be
// opened or created in that mode.
std::unique_ptr<TStream> OpenStream(const std::string& path, std::uint16_t mode);

// A resource file on the stream, or nullptr when the bytes are no resource
// file or its index cannot be read (entries that point outside the file
// only read as missing).
std::unique_ptr<TResourceFile> OpenOn(std::unique_ptr<TStream> stream);

// Writes the change through to the disk (the header switched last, so a
// kill leaves the old or the new set of entries), and packs the file through
// tempPath once its dead space outgrows the live entries. True when the
// change is on the disk. When it could not be written (a full disk), the
// user is told the file's name and why, and the store is read again from
// its file: it holds what the file holds, without the change, and the next
// change is written afresh. (Nullptr when the file cannot even be read
// again.)
bool Flush(std::unique_ptr<TResourceFile>& store, const std::string& path,
           const std::string& tempPath);

// Why the last write of a store failed ("Datenträger voll"), as the user
// was told it; set before the message is shown.
const std::string& LastFailureReason();

// Closes the store, writing what is pending as Flush does. With compact, its
// live entries are then copied to tempPath, which is renamed over path in
// one step only when it was written without error; otherwise the old file
// stays as it was (complete, since every change reached it), the copy goes
// and the user is told that the file could not be rewritten.
void Close(std::unique_ptr<TResourceFile>& store, bool compact, const std::string& path,
           const std::string& tempPath);

}  // namespace resource_store
