// The few bytes of the BIOS data area and the small services the programs
// look at: the print-screen status byte, the mouse driver's port query, the
// speaker and the free memory.
#pragma once

#include <cstdint>
#include <functional>

namespace bios {

// The byte at 0040h:0100h: 1 while a print-screen runs (or the spooler owns
// the printer), 0 when the Print Screen key may print. There is no such key
// in a terminal; the byte is kept so that it behaves as described.
uint8_t PrintScreenStatus();
void SetPrintScreenStatus(uint8_t value);

// Interrupt 33h, function 24h: the mouse type (CH) and interrupt (CL). The
// terminal's mouse is never a serial mouse: type 4 (PS/2), interrupt 0.
struct MouseInformation {
  uint8_t type = 4;
  uint8_t interrupt = 0;
};
MouseInformation ReadMouseInformation();
// Tests give the answer of a machine with a serial mouse.
void SetMouseInformation(const MouseInformation& info);

// The speaker is the terminal bell, and the terminal belongs to the
// framework: the program connects its terminal here. Without a hook the beep
// is silent.
void SetBeepHook(std::function<void()> hook);
void SoundBeep();

// The memory left of the program's working budget: the pool less what the
// heap has grown by since the baseline, clamped to 0 and to 32 bits.
inline constexpr uint64_t kDefaultMemoryPool = 16u * 1024 * 1024;
// Takes the baseline now; the first FreeMemory call does so on its own.
void InitFreeMemory();
uint32_t FreeMemory();
// Tests lower the pool to provoke the low-memory paths.
void SetMemoryPool(uint64_t bytes);

}  // namespace bios
