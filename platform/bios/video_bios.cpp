/*
 * Keeps one process-wide adapter state; SetVideoAdapter replaces it whole, and the read functions
 * answer from it.
 */
#include "platform/bios/video_bios.h"

namespace bios {

namespace {
VideoAdapterState g_adapter;
}

VideoAdapterState AdapterForTerminal(bool hasColour) {
  VideoAdapterState state;
  if (!hasColour) {
    state.activeDisplayCode = 1;
    state.crtControllerPort = 0x3B4;
  }
  return state;
}

void SetVideoAdapter(const VideoAdapterState& state) { g_adapter = state; }
const VideoAdapterState& VideoAdapter() { return g_adapter; }

void ReadDisplayCombination(uint8_t& al, uint8_t& bl) {
  if (g_adapter.displayCombinationSupported) {
    al = 0x1A;
    bl = g_adapter.activeDisplayCode;
  } else {
    al = 0x00;  // AL keeps the low byte of the function number
  }
}

uint8_t ReadEgaInformation(uint8_t bl) {
  // With the default 10h the caller's own BL comes back, so a caller passing 10h sees it
  // unchanged.
  return g_adapter.egaInformationBL == 0x10 ? bl : g_adapter.egaInformationBL;
}

uint16_t CrtControllerPort() { return g_adapter.crtControllerPort; }

}  // namespace bios
