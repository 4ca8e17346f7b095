// Arbitrary bytes as DRIVES.INI, then DOS paths typed on the drives it maps:
// a path always stays below its drive's root, whatever ".." it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"
#include "platform/dos/fuzz_program_dir.h"

namespace {

bool BelowRoot(const std::string& host, const std::string& root) {
  if (host.compare(0, root.size(), root) != 0) return false;
  // No component after the root may lead back up.
  for (size_t p = root.size(); p < host.size();) {
    size_t end = host.find('/', p);
    if (end == std::string::npos) end = host.size();
    if (host.compare(p, end - p, "..") == 0 && end - p == 2) return false;
    p = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 4096) return 0;
  dir.Clear();
  const std::string ini = dir.Write("DRIVES.INI", std::string_view(reinterpret_cast<const char*>(data), size));
  dir.Write("DATEN/TARVO/x", "");

  dos::DriveTable drives;
  drives.Map('A', dir.Dir());
  const int mapped = drives.LoadDrivesIni(ini);
  if (mapped < 0) std::abort();
  static const char* const kTyped[] = {"\\TARVO", "..\\..\\..\\ETC", "DATEN\\..\\..\\TARVO\\.",
                                       "\\DATEN\\TARVO\\..\\..\\..", ""};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!drives.IsReady(letter)) continue;
    const std::string root = drives.Root(letter);
    for (const char* typed : kTyped) {
      const std::string path = std::string(1, letter) + ":" + typed;
      std::string host;
      if (drives.ToHostPath(path, host) == 0 && !BelowRoot(host, root)) std::abort();
      drives.ChDir(path);
      std::string cwd;
      drives.GetDir(letter, cwd);
    }
    drives.DiskFree(static_cast<uint8_t>(letter - 'A' + 1));
  }
  return 0;
}
