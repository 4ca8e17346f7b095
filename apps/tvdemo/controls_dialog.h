// The demo's dialog of every control, to try them in a real terminal.
#pragma once

#include <cstdint>

inline constexpr uint16_t cmControlsDialog = 201;

// Runs the dialog on the desktop and shows what it gave back.
void RunControlsDialog();
