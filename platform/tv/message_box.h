// The framework's message box: a small modal dialog with a title chosen by
// the low bits of the options and up to four buttons chosen by the high
// bits, placed left to right in bit order. Returns the command of the
// button pressed, cmCancel for Esc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/format_str.h"
#include "platform/tv/rect.h"

// Titles.
inline constexpr uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002,
                          mfConfirmation = 0x0003;
// Put the box into the application rather than the desktop.
inline constexpr uint16_t mfInsertInApp = 0x0080;
// Buttons.
inline constexpr uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
                          mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
                          mfOKCancel = mfOKButton | mfCancelButton;

// The text is shown as given (a "%" in it is only a percent sign).
uint16_t MessageBox(const std::string& msg, uint16_t aOptions);
// The text made by FormatStr from msg and params.
uint16_t MessageBox(const std::string& msg, const std::vector<TFormatParam>& params,
                    uint16_t aOptions);
// The same in a box of the given bounds instead of 40 x 9, centred.
uint16_t MessageBoxRect(const TRect& r, const std::string& msg, uint16_t aOptions);
