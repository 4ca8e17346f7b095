/*
 * Centres rectangles one axis at a time and turns BIOS answers into port counts and a display
 * type. Both counts stay zero until ReadEquipment runs.
 */
#include "common/hardware_helpers.h"

#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"
#include "platform/bios/video_bios.h"

uint8_t SerialPortCount = 0;
uint8_t ParallelPortCount = 0;

namespace {

void CentreAxis(int& a, int& b, int extent) {
  const int w = b - a;
  const int d = extent - w;
  if (d < 0) {
    a = 0;
    b = extent;
  } else {
    // An odd remainder leaves the spare cell at the far end: width 45 in 80 leaves 35, so the axis
    // runs from 17 to 62.
    a = d / 2;
    b = a + w;
  }
}

}  // namespace

void CentreRect(TRect& r, TPoint extent) {
  CentreAxis(r.a.x, r.b.x, extent.x);
  CentreAxis(r.a.y, r.b.y, extent.y);
}

void Beep() { bios::SoundBeep(); }

void ReadEquipment() {
  const uint16_t equipment = bios::EquipmentList();
  // The masks limit the counts to 7 serial and 3 parallel ports.
  SerialPortCount = static_cast<uint8_t>((equipment >> 9) & 7);
  ParallelPortCount = static_cast<uint8_t>((equipment >> 14) & 3);
}

int DetectDisplay() {
  uint8_t al = 0, bl = 0;
  bios::ReadDisplayCombination(al, bl);
  if (al == 0x1A) {
    switch (bl) {
      case 1: return dtMono;
      case 2: return dtCGA;
      case 4:
      case 5: return dtEGA;
      case 7:
      case 8: return dtVGA;
      case 10:
      case 11:
      case 12: return dtMCGA;
      default: return dtUnknown;
    }
  }
  // Reached only without a display combination answer; BL coming back unchanged rules out EGA.
  if (bios::ReadEgaInformation(0x10) != 0x10) return dtEGA;
  return bios::CrtControllerPort() == 0x3D4 ? dtCGA : dtMono;
}
