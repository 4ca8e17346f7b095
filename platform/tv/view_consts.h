// Flag and mode constants of views, with the bit values the framework has
// always had (stored views keep them in their stream form).
#pragma once

#include <cstdint>

// Event kinds (TEvent::what).
inline constexpr uint16_t evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004,
                          evMouseAuto = 0x0008, evMouseWheel = 0x0020, evKeyDown = 0x0010,
                          evCommand = 0x0100, evBroadcast = 0x0200;
inline constexpr uint16_t evNothing = 0x0000, evMouse = 0x000F, evKeyboard = 0x0010,
                          evMessage = 0xFF00;
// Events routed by the mouse position, and events routed along the focus chain.
inline constexpr uint16_t positionalEvents = evMouse | evMouseWheel;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Wheel directions (TEvent::mouse.wheel).
inline constexpr uint8_t mwUp = 1, mwDown = 2;

// Mouse buttons.
inline constexpr uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;

// View state flags.
inline constexpr uint16_t sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004,
                          sfShadow = 0x008, sfActive = 0x010, sfSelected = 0x020,
                          sfFocused = 0x040, sfDragging = 0x080, sfDisabled = 0x100,
                          sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

// View option flags.
inline constexpr uint16_t ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004,
                          ofFramed = 0x008, ofPreProcess = 0x010, ofPostProcess = 0x020,
                          ofBuffered = 0x040, ofTileable = 0x080, ofCenterX = 0x100,
                          ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400,
                          ofVersion = 0x3000, ofVersion10 = 0x0000, ofVersion20 = 0x1000;

// Grow modes: which edges follow the owner's lower right corner.
inline constexpr uint8_t gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
                         gfGrowAll = 0x0F, gfGrowRel = 0x10;

// Drag modes.
inline constexpr uint8_t dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10,
                         dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80,
                         dmLimitAll = 0xF0;

// Help contexts of the framework.
inline constexpr uint16_t hcNoContext = 0, hcDragging = 1;

// Scroll bar parts and options.
inline constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3,
                     sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7,
                     sbIndicator = 8;
inline constexpr uint16_t sbHorizontal = 0x000, sbVertical = 0x001, sbHandleKeyboard = 0x002;

// Window flags, numbers and palettes.
inline constexpr uint8_t wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
inline constexpr int16_t wnNoNumber = 0;
inline constexpr int16_t wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;

// Screen modes.
inline constexpr uint16_t smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007,
                          smFont8x8 = 0x0100;

// Application palettes.
inline constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

// Event dispatch phases of a group, and how SetCurrent treats selection.
enum class phaseType { phFocused, phPreProcess, phPostProcess };
enum class selectMode { normalSelect, enterSelect, leaveSelect };
