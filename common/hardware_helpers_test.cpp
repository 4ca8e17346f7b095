/*
 * Checks the centring arithmetic, the adapter decision, the port counts and the beep against a
 * simulated BIOS. The adapter, the port table and the beep hook are set through calls in the bios
 * namespace, so the tests install what they need and put a neutral state back at the end.
 */
#include "common/hardware_helpers.h"

#include <gtest/gtest.h>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

TEST(HardwareHelpers, CentreRect) {
  // In the first case 80 - 46 leaves 34 columns and 23 - 21 leaves 2 rows, so the corner lands at
  // 17, 1. The position r had before does not matter, only its size.
  const struct {
    TRect r;
    TPoint extent;
    TRect result;
  } cases[] = {
      {{0, 0, 46, 21}, {80, 23}, {17, 1, 63, 22}},
      {{0, 0, 46, 21}, {80, 20}, {17, 0, 63, 20}},   // too high: cut to the extent
      {{5, 5, 90, 6}, {80, 25}, {0, 12, 80, 13}},    // too wide
      {{10, 3, 15, 4}, {5, 1}, {0, 0, 5, 1}},        // exactly the extent
  };
  for (const auto& c : cases) {
    TRect r = c.r;
    CentreRect(r, c.extent);
    EXPECT_EQ(r.a, c.result.a);
    EXPECT_EQ(r.b, c.result.b);
  }
}

TEST(HardwareHelpers, DetectDisplayForEachAdapterAnswer) {
  // Codes between the known ones, such as 3, 6 and 9, must give dtUnknown and must not fall
  // through to the older EGA and port checks.
  const struct {
    bios::VideoAdapterState adapter;
    int type;
  } cases[] = {
      {{true, 8, 0x10, 0x3D4}, dtVGA},   {{true, 7, 0x10, 0x3B4}, dtVGA},
      {{true, 4, 0x10, 0x3D4}, dtEGA},   {{true, 5, 0x10, 0x3B4}, dtEGA},
      {{true, 10, 0x10, 0x3D4}, dtMCGA}, {{true, 11, 0x10, 0x3D4}, dtMCGA},
      {{true, 12, 0x10, 0x3D4}, dtMCGA}, {{true, 2, 0x10, 0x3D4}, dtCGA},
      {{true, 1, 0x10, 0x3B4}, dtMono},  {{true, 0, 0x10, 0x3D4}, dtUnknown},
      {{true, 3, 0x10, 0x3D4}, dtUnknown}, {{true, 6, 0x10, 0x3D4}, dtUnknown},
      {{true, 9, 0x10, 0x3D4}, dtUnknown}, {{true, 13, 0x10, 0x3D4}, dtUnknown},
      {{true, 255, 0x10, 0x3D4}, dtUnknown},
      // Without the display combination: EGA information, then the CRT port.
      {{false, 0, 0x00, 0x3D4}, dtEGA},  {{false, 0, 0x10, 0x3D4}, dtCGA},
      {{false, 0, 0x10, 0x3B4}, dtMono},
  };
  for (const auto& c : cases) {
    bios::SetVideoAdapter(c.adapter);
    EXPECT_EQ(DetectDisplay(), c.type)
        << c.adapter.displayCombinationSupported << ' ' << int(c.adapter.activeDisplayCode);
  }
  bios::SetVideoAdapter(bios::AdapterForTerminal(true));
  EXPECT_EQ(DetectDisplay(), dtVGA);
  bios::SetVideoAdapter(bios::AdapterForTerminal(false));
  EXPECT_EQ(DetectDisplay(), dtMono);
  // Leaves the adapter in the first of the two terminal states for later tests.
  bios::SetVideoAdapter(bios::AdapterForTerminal(true));
}

TEST(HardwareHelpers, ReadEquipmentPublishesThePortCounts) {
  dos::TempDirForTest tmp;
  tmp.Write("PORTS.INI", "LPT1=file:a.prn\nLPT3=file:c.prn\nCOM2=file:com2.out\n");
  bios::InstallPorts(bios::PortTable::Load(tmp.Dir()));
  ReadEquipment();
  // LPT2 is absent from the file and the count is still 3, and COM2 alone gives 2: the count
  // follows the highest port number, not the number of entries.
  EXPECT_EQ(ParallelPortCount, 3);
  EXPECT_EQ(SerialPortCount, 2);
  bios::InstallPorts(std::make_unique<bios::PortTable>());
  ReadEquipment();
  EXPECT_EQ(ParallelPortCount, 0);
  EXPECT_EQ(SerialPortCount, 0);
  bios::InstallPorts(nullptr);
}

TEST(HardwareHelpers, BeepRingsTheConnectedBell) {
  int bells = 0;
  bios::SetBeepHook([&bells] { ++bells; });
  Beep();
  // The hook captures the local counter by reference, so it must be removed before the test
  // returns.
  bios::SetBeepHook(nullptr);
  EXPECT_EQ(bells, 1);
}

}  // namespace
