#include "common/file_helpers.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/file_time.h"
#include "platform/dos/find_file.h"
#include "platform/dos/host_names.h"
#include "platform/tv/stream.h"

void ReadStreamString(TStream& stream, std::string& dest) { dest = stream.ReadStr(); }

void DeleteFiles(const std::string& dir, std::string_view mask) {
  dos::SearchRec rec;
  for (int err = dos::FindFirst(dir, mask, dos::faAnyFile, rec); err == dos::kOk;
       err = dos::FindNext(rec)) {
    if (rec.attr & dos::faDirectory) continue;
    // The search returns the name in the code page; the host name it came
    // from is found again the way every lookup finds it.
    if (const auto path = dos::LookupExisting(dir, rec.name)) dos::Erase(*path);
  }
}

uint32_t PackedNow() { return dos::PackTime(dos::Now()); }
