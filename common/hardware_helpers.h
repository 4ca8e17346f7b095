// The screen and the PC hardware as the programs see them: centring a
// rectangle, the beep, the ports the BIOS reports and the display adapter.
#pragma once

#include <cstdint>

#include "platform/tv/rect.h"

// Centres r in a space of extent.x columns and extent.y rows; an axis on
// which r is larger than the extent is cut to the extent.
void CentreRect(TRect& r, TPoint extent);

// The program's beep (900 Hz for 200 ms on a PC): the terminal bell.
void Beep();

// The counts of the BIOS equipment list, published by ReadEquipment for the
// printing dialogs.
extern uint8_t SerialPortCount;
extern uint8_t ParallelPortCount;
void ReadEquipment();

// Display adapter types of DetectDisplay.
inline constexpr int dtUnknown = 0;
inline constexpr int dtMono = 1;
inline constexpr int dtCGA = 2;
inline constexpr int dtEGA = 4;
inline constexpr int dtMCGA = 5;
inline constexpr int dtVGA = 6;
int DetectDisplay();
