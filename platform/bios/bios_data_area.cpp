/*
 * Keeps the emulated BIOS values and the beep hook in variables shared by the whole process, and
 * works out the free memory from the heap's growth since a baseline.
 */
#include "platform/bios/bios_data_area.h"

#include <malloc.h>

#include <utility>

namespace bios {

namespace {

uint8_t g_printScreenStatus = 0;
MouseInformation g_mouse;
std::function<void()> g_beep;

uint64_t g_pool = kDefaultMemoryPool;
bool g_haveBaseline = false;
size_t g_baseline = 0;

size_t HeapInUse() { return ::mallinfo2().uordblks; }

}  // namespace

uint8_t PrintScreenStatus() { return g_printScreenStatus; }
void SetPrintScreenStatus(uint8_t value) { g_printScreenStatus = value; }

MouseInformation ReadMouseInformation() { return g_mouse; }
void SetMouseInformation(const MouseInformation& info) { g_mouse = info; }

void SetBeepHook(std::function<void()> hook) { g_beep = std::move(hook); }
void SoundBeep() {
  if (g_beep) g_beep();
}

void InitFreeMemory() {
  g_baseline = HeapInUse();
  g_haveBaseline = true;
}

uint32_t FreeMemory() {
  if (!g_haveBaseline) InitFreeMemory();
  const size_t used = HeapInUse();
  // A heap smaller than at the baseline counts as no growth; the unsigned difference would wrap to
  // a huge value and report no memory left.
  const uint64_t taken = used > g_baseline ? used - g_baseline : 0;
  if (taken >= g_pool) return 0;
  const uint64_t left = g_pool - taken;
  return left > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(left);
}

void SetMemoryPool(uint64_t bytes) { g_pool = bytes; }

}  // namespace bios
