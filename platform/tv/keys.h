// Key codes as the PC BIOS delivers them: scan code in the high byte,
// character in the low byte. Function and Alt keys have character 0.
#pragma once

#include <cstdint>

// Shift-state bits of TEvent::keyDown.shiftState.
inline constexpr uint8_t kbRightShift = 0x01;
// Each kind of shift key has its own bit, so states combine: left Shift with Ctrl is 0x06.
inline constexpr uint8_t kbLeftShift = 0x02;
// A mask of both Shift bits: test it with & for a nonzero result, since comparing for equality
// would demand both keys at once.
inline constexpr uint8_t kbShift = 0x03;
inline constexpr uint8_t kbCtrlShift = 0x04;
inline constexpr uint8_t kbAltShift = 0x08;

inline constexpr uint16_t kbNoKey = 0x0000;

// One key can give several codes, so compare the whole code: scan code 0x0E yields 0x0E08 alone,
// 0x0E7F with Ctrl and 0x0E00 with Alt.
inline constexpr uint16_t kbEsc = 0x011B, kbAltSpace = 0x0200, kbCtrlIns = 0x0400,
                          kbShiftIns = 0x0500, kbCtrlDel = 0x0600, kbShiftDel = 0x0700,
                          kbBack = 0x0E08, kbCtrlBack = 0x0E7F, kbAltBack = 0x0E00,
                          kbShiftTab = 0x0F00, kbTab = 0x0F09, kbEnter = 0x1C0D,
                          kbCtrlEnter = 0x1C0A, kbGrayMinus = 0x4A2D, kbGrayPlus = 0x4E2B,
                          kbSpace = 0x3920;

// The low byte is 0 throughout, so these keys can be told apart only by the full key code, not by
// the character.
inline constexpr uint16_t kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00,
                          kbRight = 0x4D00, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
                          kbIns = 0x5200, kbDel = 0x5300;

// With Ctrl these keys change their scan code: Left is 0x4B00, Ctrl+Left 0x7300.
inline constexpr uint16_t kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400,
                          kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700,
                          kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100;

// F1 to F10 are consecutive, but F11 and F12 are not: stepping on from F10 gives 0x4500, while F11
// is 0x8500.
inline constexpr uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00,
                          kbF5 = 0x3F00, kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200,
                          kbF9 = 0x4300, kbF10 = 0x4400, kbF11 = 0x8500, kbF12 = 0x8600;

inline constexpr uint16_t kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600,
                          kbShiftF4 = 0x5700, kbShiftF5 = 0x5800, kbShiftF6 = 0x5900,
                          kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00, kbShiftF9 = 0x5C00,
                          kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800;

inline constexpr uint16_t kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000,
                          kbCtrlF4 = 0x6100, kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300,
                          kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500, kbCtrlF9 = 0x6600,
                          kbCtrlF10 = 0x6700, kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00;

// Stepping past Alt+F10 (0x7100) lands on 0x7200, which is kbCtrlPrtSc, so F11 needs its own case
// in any arithmetic.
inline constexpr uint16_t kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00,
                          kbAltF4 = 0x6B00, kbAltF5 = 0x6C00, kbAltF6 = 0x6D00,
                          kbAltF7 = 0x6E00, kbAltF8 = 0x6F00, kbAltF9 = 0x7000,
                          kbAltF10 = 0x7100, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00;

// Zero follows nine, as on the keyboard. Computing 0x7700 + 0x100 * digit works for 1 to 9, but
// for 0 gives kbCtrlHome.
inline constexpr uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                          kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                          kbAlt9 = 0x8000, kbAlt0 = 0x8100, kbAltMinus = 0x8200,
                          kbAltEqual = 0x8300;

// Codes follow the keyboard rows, not the alphabet, so a letter's code cannot be computed from the
// letter and needs a table.
inline constexpr uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300,
                          kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700,
                          kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00,
                          kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                          kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                          kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
                          kbAltN = 0x3100, kbAltM = 0x3200;

// The low byte is the letter's place in the alphabet, 1 for A to 0x1A for Z. Some characters
// therefore equal those of other keys: Ctrl+M has 0x0D like Enter, Ctrl+I 0x09 like Tab and Ctrl+H
// 0x08 like Backspace; only the scan code separates them.
inline constexpr uint16_t kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004,
                          kbCtrlE = 0x1205, kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308,
                          kbCtrlI = 0x1709, kbCtrlJ = 0x240A, kbCtrlK = 0x250B, kbCtrlL = 0x260C,
                          kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F, kbCtrlP = 0x1910,
                          kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
                          kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
                          kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;
