// Arbitrary bytes as PORTS.INI: every line either binds a port or is
// skipped, and the counts the equipment list reports always reach every
// bound port. Nothing is sent, so no sink is opened and no command runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/bios/port_table.h"
#include "platform/dos/fuzz_program_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 4096) return 0;  // five bindings and their comments
  dir.Clear();
  dir.Write("PORTS.INI", std::string_view(reinterpret_cast<const char*>(data), size));

  const auto table = bios::PortTable::Load(dir.Dir());
  if (!table) std::abort();
  const int parallel = table->ParallelCount(), serial = table->SerialCount();
  if (parallel < 0 || parallel > 3 || serial < 0 || serial > 2) std::abort();
  for (int port = 0; port < bios::kPortCount; ++port) {
    if (!table->Sink(port)) continue;
    if (port <= bios::kLpt3 ? port >= parallel : port - bios::kCom1 >= serial) std::abort();
  }
  return 0;
}
