// The answers of the video BIOS (interrupt 10h) and of the BIOS data area
// about the display adapter. A terminal has no adapter, so the program sets
// the answers from what its terminal can do; tests set any adapter they like.
#pragma once

#include <cstdint>

namespace bios {

struct VideoAdapterState {
  // Display combination (AX = 1A00h): supported means AL comes back as 1Ah,
  // with the active display code in BL.
  bool displayCombinationSupported = true;
  uint8_t activeDisplayCode = 8;  // VGA with colour display
  // EGA information (AH = 12h, BL = 10h): BL as it comes back; 10h means the
  // function is not there.
  uint8_t egaInformationBL = 0x10;
  // The CRT controller base port at 0040h:0063h: 3D4h colour, 3B4h mono.
  uint16_t crtControllerPort = 0x3D4;
};

// A colour terminal stands for a VGA with colour display (display code 8),
// one without colour for a monochrome adapter (display code 1, CRT port 3B4h).
VideoAdapterState AdapterForTerminal(bool hasColour);

void SetVideoAdapter(const VideoAdapterState& state);
const VideoAdapterState& VideoAdapter();

// Interrupt 10h, AX = 1A00h: AL and BL as the BIOS returns them.
void ReadDisplayCombination(uint8_t& al, uint8_t& bl);
// Interrupt 10h, AH = 12h, BL = 10h: BL as the BIOS returns it.
uint8_t ReadEgaInformation(uint8_t bl);
// The word at 0040h:0063h.
uint16_t CrtControllerPort();

}  // namespace bios
