// Command numbers the framework itself uses. Commands 0-255 can be disabled
// through the command set; higher ones are always enabled.
#pragma once

#include <cstdint>

inline constexpr uint16_t cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4,
                          cmZoom = 5, cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9;

inline constexpr uint16_t cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14;

inline constexpr uint16_t cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24,
                          cmTile = 25, cmCascade = 26;

// Broadcasts.
inline constexpr uint16_t cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
                          cmScrollBarChanged = 53, cmScrollBarClicked = 54,
                          cmSelectWindowNum = 55, cmListItemSelected = 56, cmRecordHistory = 60;
// A timer of TProgram::SetTimer is due; the event's infoPtr is its id.
inline constexpr uint16_t cmTimerExpired = 57;

// File dialog.
inline constexpr uint16_t cmFileFocused = 102, cmFileDoubleClicked = 103;
inline constexpr uint16_t cmFileOpen = 800, cmFileReplace = 801, cmFileClear = 802,
                          cmFileInit = 803, cmChangeDir = 804, cmRevert = 805;
