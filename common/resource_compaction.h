// Packing a resource file that stays open while the program runs (the
// multiplier file, the printer driver file): the entries its index names
// are copied into a new file beside it, which is synced and then renamed
// over the old one. Until that rename the old file is as it was, so a kill
// at any moment leaves the old file or the packed one, and at worst the
// temporary file, which the program removes at its next start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/resource_file.h"

// Flushes `file` (a file stream opened at offset 0 of `path`), packs it into
// `tempPath` and makes that `path`. Returns the resource file to go on with:
// the packed one, or, when anything failed, one on the old file as it is on
// the disk, with the temporary file removed. `packed` tells which. The
// stream error report is off throughout; nullptr only when the old file
// cannot be read again.
std::unique_ptr<TResourceFile> CompactResourceFile(std::unique_ptr<TResourceFile> file,
                                                   const std::string& path,
                                                   const std::string& tempPath,
                                                   std::uint16_t bufSize, bool& packed);
