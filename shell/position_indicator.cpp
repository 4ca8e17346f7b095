/*
 * Draws one row from two stored numbers, which come from SetValue or from a stream; SetValue
 * redraws at once.
 */
#include "shell/position_indicator.h"

#include <string>

TPositionIndicator::TPositionIndicator(const TRect& bounds) : TView(bounds) {}

// Members are initialised in declaration order, so Current is read first, as Store writes it.
TPositionIndicator::TPositionIndicator(TStream& s)
    : TView(s), Current(s.ReadI32()), Total(s.ReadI32()) {}

void TPositionIndicator::Store(TStream& s) const {
  TView::Store(s);
  s.WriteI32(Current);
  s.WriteI32(Total);
}

void RegisterPositionIndicator() {
  static const bool done =
      RegisterType(MakeStreamRec<TPositionIndicator>(kPositionIndicatorTypeId));
  (void)done;
}

void TPositionIndicator::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, static_cast<char>(205), static_cast<uint8_t>(GetColor(2)), size.x);
  // Past the end, the figures stand out.
  const uint16_t colors = Current <= Total ? GetColor(0x0202) : GetColor(0x0504);
  // Tildes switch Current to the high colour byte: at 13 of 12 it takes palette entry 5, the rest
  // entry 4.
  b.MoveCStr(0, " ~" + std::to_string(Current) + "~ of " + std::to_string(Total) + " ", colors);
  WriteLine(0, 0, size.x, 1, b);
}

const TPalette& TPositionIndicator::GetPalette() const {
  static const TPalette palette("\x01\x02\x03\x08\x09", 5);
  return palette;
}

void TPositionIndicator::SetValue(int32_t current, int32_t total) {
  Current = current;
  Total = total;
  DrawView();
}
