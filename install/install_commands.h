#pragma once

#include <cstdint>

// The copy dialog's "Abbrechen"; the application asks for confirmation.
inline constexpr uint16_t cmCancelCopy = 100;
