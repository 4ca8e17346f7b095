// The rounded frame corners the program shows after its first screen-mode
// switch. A terminal has no loadable character set, so the corner
// characters are given glyphs instead of loaded patterns; like patterns,
// that applies to every cell showing one of them.
#pragma once

#include <array>
#include <cstdint>

struct TCornerGlyph {
  uint8_t code;
  char32_t glyph;
};

// In the order the patterns were always loaded: 201, 200, 187, 188, 218,
// 192, 191, 217. Unicode has rounded corners only for single lines, and a
// single-line rounded corner joined to double lines looks broken, so the
// double-line corners keep their square glyphs; only the four single-line
// corners become rounded.
inline constexpr std::array<TCornerGlyph, 8> kRoundedCorners = {{
    {201, U'\u2554'}, {200, U'\u255A'}, {187, U'\u2557'}, {188, U'\u255D'},
    {218, U'\u256D'}, {192, U'\u2570'}, {191, U'\u256E'}, {217, U'\u256F'},
}};

// Loads the corners for a font of bytesPerChar rows (16 in 25-line mode, 8
// in 43/50-line mode); both give the same rounded shapes on a terminal.
void LoadRoundedCorners(int bytesPerChar);
// Whether they have been loaded.
bool RoundedCorners();
