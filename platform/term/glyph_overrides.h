// Characters a program has redefined, as a DOS program could load its own
// character patterns into the video adapter: every cell with that code then
// shows the new glyph, wherever it stands on the screen. Used for the
// rounded frame corners; 0 gives a code back its standard glyph.
#pragma once

#include <array>
#include <cstdint>

#include "platform/term/cp437.h"

namespace term {

namespace glyph_detail {
inline std::array<char32_t, 256> overrides{};
inline uint32_t generation = 0;
}  // namespace glyph_detail

inline char32_t GlyphOf(uint8_t code) {
  const char32_t g = glyph_detail::overrides[code];
  return g ? g : kCp437ToUnicode[code];
}
inline void SetGlyph(uint8_t code, char32_t glyph) {
  if (glyph_detail::overrides[code] == glyph) return;
  glyph_detail::overrides[code] = glyph;
  ++glyph_detail::generation;
}
// Changes whenever a glyph does, so that writers know to repaint.
inline uint32_t GlyphGeneration() { return glyph_detail::generation; }

}  // namespace term
