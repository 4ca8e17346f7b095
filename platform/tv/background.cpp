/*
 * Fills the view by building one row of the pattern character and handing it to WriteLine for the
 * full height; the stream form keeps that character after the view's own fields.
 */
#include "platform/tv/background.h"

#include "platform/tv/app_palettes.h"
#include "platform/tv/stream.h"

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

TBackground::TBackground(TStream& s) : TView(s), pattern(static_cast<char>(s.ReadU8())) {}

void TBackground::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU8(static_cast<uint8_t>(pattern));
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, static_cast<uint8_t>(GetColor(1)), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

const TPalette& TBackground::GetPalette() const { return cpBackground; }
