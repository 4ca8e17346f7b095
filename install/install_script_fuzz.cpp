// Arbitrary bytes as INSTALL.INI: the reader must end in a defective script
// or in one whose every entry stays inside the target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/install_paths.h"
#include "install/install_script.h"
#include "platform/tv/stream.h"

namespace {

bool HasStepUp(const std::string& path) {
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('\\', pos);
    if (end == std::string::npos) end = path.size();
    const std::string_view part = std::string_view(path).substr(pos, end - pos);
    if (part == "." || part == "..") return true;
    pos = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!ReadInstallScriptFrom(std::make_unique<TMemoryStream>(bytes))) return 0;
  const TInstallData& script = *InstallData;
  const int entries = script.Files ? script.Files->Count() : 0;
  if (script.FileCount < 0 || script.FileCount > entries)
    std::abort();
  for (int i = 0; i < script.FileCount; ++i) {
    const TInstallFile& f = script.File(i);
    // The path the copy would write to never climbs out of the target.
    const std::string target = JoinPath(JoinPath("C:\\TARVO", f.SubDir), f.FileName);
    if (target.rfind("C:\\TARVO\\", 0) != 0 || HasStepUp(target) ||
        target.find('/') != std::string::npos || f.FileSize < 0)
      std::abort();
  }
  DisposeInstallScript();
  return 0;
}
