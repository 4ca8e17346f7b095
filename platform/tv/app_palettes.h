// The application palettes: every attribute the standard views use, in the
// order their palettes refer to them.
//   1       desktop background
//   2-7     menus and status line: normal, disabled, shortcut, selected,
//           selected disabled, selected shortcut
//   8-15    blue window, 16-23 cyan window, 24-31 gray window: frame passive,
//           frame active, frame icons, scroll bar page, scroll bar controls,
//           scroller normal text, scroller selected text, reserved
//   32-63   gray dialog, 64-95 blue dialog, 96-127 cyan dialog: frame passive,
//           frame active, frame icons, scroll bar page, scroll bar controls,
//           static text, label normal, label selected, label shortcut,
//           button normal, button default, button selected, button disabled,
//           button shortcut, button shadow, cluster normal, cluster selected,
//           cluster shortcut, input line normal, input line selected, input
//           line arrows, history arrow, history sides, history bar page,
//           history bar icons, list normal, list focused, list selected, list
//           divider, information pane, cluster disabled, reserved
#pragma once

#include "platform/tv/palette.h"

#define TV_GRAY_DIALOG_COLOR                                                              \
  "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30\x3F\x3E\x1F\x2F\x1A" \
  "\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
#define TV_BLUE_DIALOG_COLOR                                                              \
  "\x17\x1F\x1A\x71\x71\x1E\x17\x1F\x1E\x20\x2B\x2F\x78\x2E\x10\x30\x3F\x3E\x70\x2F\x7A" \
  "\x20\x12\x31\x31\x30\x2F\x3E\x31\x13\x38\x00"
#define TV_CYAN_DIALOG_COLOR                                                              \
  "\x37\x3F\x3A\x13\x13\x3E\x30\x3F\x3E\x20\x2B\x2F\x78\x2E\x30\x70\x7F\x7E\x1F\x2F\x1A" \
  "\x20\x32\x31\x71\x70\x2F\x7E\x71\x13\x38\x00"

#define TV_DIALOG_BLACK_WHITE                                                             \
  "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07\x0F\x0F\x0F\x70\x0F" \
  "\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00"
#define TV_DIALOG_MONOCHROME                                                              \
  "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07\x0F\x0F\x07\x70\x07" \
  "\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00"

inline const TPalette cpAppColor = TPaletteOf(
    "\x71\x70\x78\x74\x20\x28\x24"
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E" TV_GRAY_DIALOG_COLOR TV_BLUE_DIALOG_COLOR
        TV_CYAN_DIALOG_COLOR);

inline const TPalette cpAppBlackWhite = TPaletteOf(
    "\x70\x70\x78\x7F\x07\x07\x0F"
    "\x07\x0F\x07\x70\x70\x07\x70\x0F"
    "\x07\x0F\x07\x70\x70\x07\x70\x0F"
    "\x70\x7F\x7F\x70\x07\x70\x07\x0F" TV_DIALOG_BLACK_WHITE TV_DIALOG_BLACK_WHITE
        TV_DIALOG_BLACK_WHITE);

inline const TPalette cpAppMonochrome = TPaletteOf(
    "\x70\x07\x07\x0F\x70\x70\x70"
    "\x07\x0F\x07\x70\x70\x07\x70\x00"
    "\x07\x0F\x07\x70\x70\x07\x70\x00"
    "\x70\x70\x70\x07\x07\x70\x07\x00" TV_DIALOG_MONOCHROME TV_DIALOG_MONOCHROME
        TV_DIALOG_MONOCHROME);

#undef TV_GRAY_DIALOG_COLOR
#undef TV_BLUE_DIALOG_COLOR
#undef TV_CYAN_DIALOG_COLOR
#undef TV_DIALOG_BLACK_WHITE
#undef TV_DIALOG_MONOCHROME

// Palettes of the standard views, mapping into their owners' palettes.
inline const TPalette cpBackground = TPaletteOf("\x01");
inline const TPalette cpMenuView = TPaletteOf("\x02\x03\x04\x05\x06\x07");
inline const TPalette cpStatusLine = TPaletteOf("\x02\x03\x04\x05\x06\x07");
inline const TPalette cpFrame = TPaletteOf("\x01\x01\x02\x02\x03");
inline const TPalette cpScrollBar = TPaletteOf("\x04\x05\x05");
inline const TPalette cpScroller = TPaletteOf("\x06\x07");
inline const TPalette cpBlueWindow = TPaletteOf("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F");
inline const TPalette cpCyanWindow = TPaletteOf("\x10\x11\x12\x13\x14\x15\x16\x17");
inline const TPalette cpGrayWindow = TPaletteOf("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F");
