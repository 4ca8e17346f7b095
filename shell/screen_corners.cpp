/*
 * Passes the corner table to the terminal's glyph overrides and sets a flag nothing here clears.
 */
#include "shell/screen_corners.h"

#include "platform/term/glyph_overrides.h"

namespace {
bool loaded = false;
}

void LoadRoundedCorners(int /*bytesPerChar*/) {
  for (const TCornerGlyph& c : kRoundedCorners) term::SetGlyph(c.code, c.glyph);
  loaded = true;
}

bool RoundedCorners() { return loaded; }
