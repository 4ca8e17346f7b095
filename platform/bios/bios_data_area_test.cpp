/*
 * Exercises the BIOS services through free functions whose settings outlive a call, so the tests
 * clear the hook and restore the memory pool before they end.
 */
#include "platform/bios/bios_data_area.h"

#include <gtest/gtest.h>

#include <memory>

namespace bios {
namespace {

TEST(BiosDataArea, PrintScreenStatusIsKept) {
  SetPrintScreenStatus(1);
  EXPECT_EQ(PrintScreenStatus(), 1);
  SetPrintScreenStatus(0);
  EXPECT_EQ(PrintScreenStatus(), 0);
}

TEST(BiosDataArea, NeverASerialMouse) { EXPECT_NE(ReadMouseInformation().type, 2); }

TEST(BiosDataArea, BeepGoesToTheHook) {
  SoundBeep();  // no hook: silent, no crash
  int beeps = 0;
  SetBeepHook([&beeps] { ++beeps; });
  SoundBeep();
  // The hook holds a reference to the local beeps, so it must be gone before this test returns.
  SetBeepHook(nullptr);
  SoundBeep();
  EXPECT_EQ(beeps, 1);
}

TEST(BiosDataArea, FreeMemoryIsThePoolLessTheHeapTaken) {
  InitFreeMemory();
  EXPECT_LE(FreeMemory(), kDefaultMemoryPool);
  EXPECT_GT(FreeMemory(), kDefaultMemoryPool - 64 * 1024);

  // Heap use already exceeds a pool of 0; the difference must stop at 0, not wrap.
  SetMemoryPool(0);
  EXPECT_EQ(FreeMemory(), 0u);
  // 2^40 bytes do not fit the 32-bit result, which is capped, not truncated.
  SetMemoryPool(uint64_t(1) << 40);
  EXPECT_EQ(FreeMemory(), UINT32_MAX);
  // At the cap, taking 100000 bytes would not show in the measurement below.
  SetMemoryPool(kDefaultMemoryPool);

#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator does not report to the C library";
#else
  const uint32_t before = FreeMemory();
  auto block = std::make_unique<char[]>(100000);
  block[0] = 1;
  EXPECT_LE(FreeMemory(), before - 100000);
  block.reset();
  EXPECT_GE(FreeMemory(), before - 4096);
#endif
}

}  // namespace
}  // namespace bios
