// The installer's small modal dialogs: the three error dialogs of the copy,
// the cancellation question and the welcome. Each runs through
// ExecuteDialog and returns what the user chose.
#pragma once

#include <cstdint>
#include <string>

uint16_t ErrorBox(const std::string& text);
uint16_t SkipErrorBox(const std::string& text);
uint16_t OlderFileBox(const std::string& text);
// True when the user confirmed the cancellation; Enter and Esc answer "Nein".
bool ConfirmCancel();
// True to go on; false when the user cancelled and confirmed it.
bool ShowWelcome(const std::string& productName);
