// Arbitrary bytes as TARVOPG.CFG: what the reader takes must be within the
// blocks' choices, so that writing it and reading it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/store_hooks.h"
#include "platform/dos/fuzz_program_dir.h"
#include "settings/settings_file.h"

namespace {

std::string WrittenFile(const std::string& company) {
  if (WriteSettings(company) != 0) std::abort();
  std::ifstream in(SettingsFilePath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 1024) return 0;  // the reader takes 476 bytes
  dir.Clear();
  store_hooks::ProgramDir = dir.Dir();
  dir.Write("TARVOPG.CFG", std::string_view(reinterpret_cast<const char*>(data), size));

  ResetSettingsBlocks();
  const std::string company = ReadSettings();
  if (company.size() >= kSettingsNameSize) std::abort();
  const std::string first = WrittenFile(company);
  if (first.size() != kSettingsFileSize) std::abort();

  ResetSettingsBlocks();
  if (ReadSettings() != company || WrittenFile(company) != first) std::abort();
  return 0;
}
