// The program's own modal message box, with German titles and buttons.
//
//   GermanMessageBox(text, 0x401)  title "Fehler", button "  ~O~K  "
//   GermanMessageBox(text, 0x303)  title "Bestätigung", " ~N~ein " and "  ~J~a  "
//
// The text is shown as it is: it is never run through a format routine, so
// user data (a short name with "%") cannot disturb it. A text beginning with
// code 3 is centred line by line.
#pragma once

#include <cstdint>
#include <string>

// Title, bits 0-1: 0 "Warnung", 1 "Fehler", 2 "Information", 3 "Bestätigung".
inline constexpr uint16_t gmWarning = 0x0000, gmError = 0x0001, gmInformation = 0x0002,
                          gmConfirmation = 0x0003;
// Buttons, placed left to right in this order.
inline constexpr uint16_t gmNoButton = 0x0100, gmYesButton = 0x0200, gmOKButton = 0x0400,
                          gmCancelButton = 0x0800;

// Shows the box on the desktop and returns the command of the button
// pressed, cmCancel for Esc. cmOK is enabled while the box is up.
uint16_t GermanMessageBox(const std::string& text, uint16_t options);
