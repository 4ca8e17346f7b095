/*
 * Maps a value in a range to a thumb cell on a one-cell-wide strip and back again, and turns mouse
 * and key input into new values. Drawing and hit testing share GetPos and GetSize, so clicks land
 * on what is shown. Each change of value made here goes through SetParams, which clamps, redraws
 * and, when the value itself moved, has ScrollDraw broadcast to the owner.
 */
#include "platform/tv/scroll_bar.h"

#include <algorithm>

#include "platform/tv/app_palettes.h"
#include "platform/tv/group.h"
#include "platform/tv/stream.h"

namespace {
// DrawPos picks by index: 0 and 1 are the end arrows, 2 the track, 3 the thumb, 4 the track when
// there is no range to scroll.
constexpr char kVChars[5] = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
constexpr char kHChars[5] = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};
}  // namespace

TScrollBar::TScrollBar() = default;

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A width of 1 makes the bar vertical, here and in the drawing and hit testing.
  if (size.x == 1) {
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    std::copy(kVChars, kVChars + 5, chars);
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    std::copy(kHChars, kHChars + 5, chars);
  }
}

TScrollBar::TScrollBar(TStream& s) : TView(s) {
  value = s.ReadI16();
  minVal = s.ReadI16();
  maxVal = s.ReadI16();
  pgStep = s.ReadI16();
  arStep = s.ReadI16();
  s.Read(chars, sizeof chars);
}

void TScrollBar::Store(TStream& s) const {
  TView::Store(s);
  for (int v : {value, minVal, maxVal, pgStep, arStep}) s.WriteI16(static_cast<int16_t>(v));
  s.Write(chars, sizeof chars);
}

const TPalette& TScrollBar::GetPalette() const { return cpScrollBar; }

void TScrollBar::Draw() { DrawPos(GetPos()); }

void TScrollBar::DrawPos(int pos) {
  TDrawBuffer b;
  // The index of the last cell, at least 2 because GetSize never returns less than 3. The std::min
  // calls below keep a shorter view from being written past its end.
  int s = GetSize() - 1;
  b.MoveChar(0, chars[0], static_cast<uint8_t>(GetColor(2)), 1);
  if (maxVal == minVal) {
    b.MoveChar(1, chars[4], static_cast<uint8_t>(GetColor(1)), s - 1);
  } else {
    b.MoveChar(1, chars[2], static_cast<uint8_t>(GetColor(1)), s - 1);
    b.MoveChar(pos, chars[3], static_cast<uint8_t>(GetColor(3)), 1);
  }
  b.MoveChar(s, chars[1], static_cast<uint8_t>(GetColor(2)), 1);
  if (size.x == 1)
    WriteBuf(0, 0, 1, std::min(size.y, s + 1), b);
  else
    WriteBuf(0, 0, std::min(size.x, s + 1), 1, b);
}

int TScrollBar::GetPos() const {
  int r = maxVal - minVal;
  if (r == 0) return 1;
  // Rounds to the nearest of the cells between the arrows. With 10 cells and a range of 0 to 100,
  // value 50 gives (50 * 7 + 50) / 100 + 1 = 5. The 64-bit product cannot overflow on a large
  // range.
  return static_cast<int>((static_cast<long long>(value - minVal) * (GetSize() - 3) + (r >> 1)) / r) + 1;
}

int TScrollBar::GetSize() const { return std::max(3, size.x == 1 ? size.y : size.x); }

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of the part selects page or arrow step, bit 0 the direction.
  int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::GetPartCode(TPoint mouse) const {
  TRect extent = GetExtent();
  // One cell around the bar still counts, so a slightly stray pointer keeps its part.
  extent.Grow(1, 1);
  if (!extent.Contains(mouse)) return -1;
  int mark = size.x == 1 ? mouse.y : mouse.x;
  int p = GetPos();
  int s = GetSize() - 1;
  if (mark == p && maxVal != minVal) return sbIndicator;
  int part;
  if (mark < 1)
    part = sbLeftArrow;
  else if (mark < p)
    part = sbPageLeft;
  else if (mark < s)
    part = sbPageRight;
  else
    part = sbRightArrow;
  // Adding 4 leaves the two low bits alone, so ScrollStep serves both orientations.
  if (size.x == 1) part += 4;
  return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    TPoint mouse = MakeLocal(event.mouse.where);
    int clickPart = GetPartCode(mouse);
    if (clickPart != sbIndicator) {
      // Steps once at once, then on each auto-repeat while the pointer is on the part first hit.
      // Paging therefore pauses when the thumb reaches the pointer.
      do {
        mouse = MakeLocal(event.mouse.where);
        if (GetPartCode(mouse) == clickPart) SetValue(value + ScrollStep(clickPart));
      } while (MouseEvent(event, evMouseAuto));
    } else {
      TRect extent = GetExtent();
      extent.Grow(1, 1);
      int p = GetPos();
      int s = GetSize() - 1;
      bool tracking = false;
      // Dragging moves only the drawn thumb; value stays put until the button is released. Outside
      // the grown extent the thumb jumps back to the place of the current value.
      do {
        mouse = MakeLocal(event.mouse.where);
        tracking = extent.Contains(mouse);
        int i;
        if (tracking) {
          i = size.x == 1 ? mouse.y : mouse.x;
          i = std::min(std::max(i, 1), s - 1);
        } else {
          i = GetPos();
        }
        if (i != p) {
          DrawPos(i);
          p = i;
        }
      } while (MouseEvent(event, evMouseMove));
      // A release outside changes nothing, and s > 2 keeps the divisor above zero. This reverses
      // GetPos: with 10 cells and a range of 0 to 100, cell 5 gives (4 * 100 + 3) / 7 = 57, which
      // is drawn at cell 5 again.
      if (tracking && s > 2) {
        s -= 2;
        SetValue(static_cast<int>((static_cast<long long>(p - 1) * (maxVal - minVal) + (s >> 1)) / s) + minVal);
      }
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    // sbIndicator stands for "no step": i is then taken as set by the switch. Other keys return
    // before ClearEvent and stay available to other views.
    int clickPart = sbIndicator;
    int i = value;
    uint16_t key = CtrlToArrow(event.keyDown.keyCode);
    if (size.y == 1) {
      switch (key) {
        case kbLeft: clickPart = sbLeftArrow; break;
        case kbRight: clickPart = sbRightArrow; break;
        case kbCtrlLeft: clickPart = sbPageLeft; break;
        case kbCtrlRight: clickPart = sbPageRight; break;
        case kbHome: i = minVal; break;
        case kbEnd: i = maxVal; break;
        default: return;
      }
    } else {
      switch (key) {
        case kbUp: clickPart = sbUpArrow; break;
        case kbDown: clickPart = sbDownArrow; break;
        case kbPgUp: clickPart = sbPageUp; break;
        case kbPgDn: clickPart = sbPageDown; break;
        case kbCtrlPgUp: i = minVal; break;
        case kbCtrlPgDn: i = maxVal; break;
        default: return;
      }
    }
    ClearEvent(event);
    if (clickPart != sbIndicator) i = value + ScrollStep(clickPart);
    SetValue(i);
  }
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // An inverted range collapses to aMin, so a maximum of -10 with a minimum of 0 becomes 0 and the
  // bar is drawn without a thumb.
  if (aMax < aMin) aMax = aMin;
  aValue = std::min(std::max(aValue, aMin), aMax);
  int sValue = value;
  if (sValue != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    DrawView();
    if (sValue != aValue) ScrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::SetStep(int aPgStep, int aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }

void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }
