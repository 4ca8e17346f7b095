// What DOS tells a program about itself and about the system.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// The running executable's host path as the kernel reports it; empty if the
// kernel does not say.
std::string ProgramPath();
// Its directory, ending with "/".
std::string ProgramDir();

// The DOS version word as the run-time returns it: major version in the low
// byte, minor in the high byte. Always 5.0.
uint16_t DosVersion();

}  // namespace dos
