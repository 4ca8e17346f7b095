// Help contexts of the current-law inputs: the menu item and every field
// has its own hint in HINT.RES. Context 19000 + text key of the field's
// label, so the hint of label 2002 is 21002; the menu items take the keys of
// their dialog's and report's titles (21000, 21100).
#pragma once

#include <cstdint>

inline constexpr std::uint16_t hcLaw2008Input = 21000;
inline constexpr std::uint16_t hcLaw2008Report = 21100;

constexpr std::uint16_t Law2008FieldHelp(std::uint16_t labelKey) {
  return static_cast<std::uint16_t>(19000 + labelKey);
}
