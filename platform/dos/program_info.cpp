/*
 * Finds the running program through Linux's /proc and derives its directory from that path,
 * falling back to "./" when the link cannot be read.
 */
#include "platform/dos/program_info.h"

#include <unistd.h>

#include <vector>

namespace dos {

std::string ProgramPath() {
  std::vector<char> buf(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    // readlink cuts a long path silently and adds no terminating zero, so a completely filled
    // buffer may be incomplete and is doubled for another try.
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

std::string ProgramDir() {
  const std::string path = ProgramPath();
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

uint16_t DosVersion() { return 0x0005; }

}  // namespace dos
