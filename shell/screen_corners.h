// The rounded frame corners the program shows after its first screen-mode
// switch. A terminal has no loadable character set, so the eight corner
// characters are given rounded glyphs instead of loaded patterns; like
// patterns, that applies to every cell showing one of them.
#pragma once

#include <array>
#include <cstdint>

struct TCornerGlyph {
  uint8_t code;
  char32_t glyph;
};

// In the order the patterns were always loaded: 201, 200, 187, 188, 218,
// 192, 191, 217.
inline constexpr std::array<TCornerGlyph, 8> kRoundedCorners = {{
    {201, U'\u256D'}, {200, U'\u2570'}, {187, U'\u256E'}, {188, U'\u256F'},
    {218, U'\u256D'}, {192, U'\u2570'}, {191, U'\u256E'}, {217, U'\u256F'},
}};

// Loads the corners for a font of bytesPerChar rows (16 in 25-line mode, 8
// in 43/50-line mode); both give the same rounded shapes on a terminal.
void LoadRoundedCorners(int bytesPerChar);
// Whether they have been loaded.
bool RoundedCorners();
