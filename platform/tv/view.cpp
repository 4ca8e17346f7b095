/*
 * Places views within their owners, draws them, and handles their focus, stacking order, modal
 * input and shared command set. A change of place goes through Locate and ChangeBounds, and then
 * the views behind repaint what was uncovered. The Write methods end in WriteBuf, which climbs the
 * owner chain to the root's screen and asks CellShown about the cells it may set. Drawing depends
 * on sfExposed and on no owner being locked, so state has to be right before a draw is asked for.
 * Events are fetched by passing GetEvent up to the owner, and Destroy parks closed views until
 * CollectDestroyedViews runs.
 */
#include "platform/tv/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/tv/draw_buffer.h"
#include "platform/tv/group.h"
#include "platform/tv/stream.h"

namespace {

// The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
TCommandSet InitialCommands() {
  TCommandSet s;
  for (int i = 0; i < 256; ++i) s.EnableCmd(static_cast<uint16_t>(i));
  // Window commands are enabled by whichever window is selected.
  for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
  return s;
}

// The lower bound is tested first and the bounds need not be ordered, whereas std::clamp is
// undefined when hi is below lo. Range(5, 10, 3) gives 10 and Range(12, 10, 3) gives 3.
int Range(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }

// Views that closed themselves wait here until the event that closed them
// has been handled completely.
std::vector<std::unique_ptr<TView>>& Graveyard() {
  static std::vector<std::unique_ptr<TView>> views;
  return views;
}

}  // namespace

TCommandSet TView::curCommandSet = InitialCommands();
bool TView::commandSetChanged = false;
TView* TView::theTopView = nullptr;

TView::TView() = default;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

namespace {
// Bits that only the view tree gives a view (by insertion, selection and
// focus, or by running it modally).
constexpr uint16_t kTreeStates = sfActive | sfSelected | sfFocused | sfExposed;

// Coordinates are signed, so a view partly left of or above its owner keeps its negative origin. x
// comes before y, as WritePoint puts them.
TPoint ReadPoint(TStream& s) {
  int x = s.ReadI16();
  int y = s.ReadI16();
  return TPoint{x, y};
}

// Only 16 bits are kept: a coordinate of 40000 would be read back as -25536.
void WritePoint(TStream& s, TPoint p) {
  s.WriteI16(static_cast<int16_t>(p.x));
  s.WriteI16(static_cast<int16_t>(p.y));
}
}  // namespace

// The reads must stay in the order and widths of Store, since the stream carries no field names.
// The owner stays nullptr here.
TView::TView(TStream& s) {
  origin = ReadPoint(s);
  size = ReadPoint(s);
  // No screen is wider or taller than a draw buffer; a damaged file's view
  // of 32767 rows would make every redraw crawl through rows none can see.
  size.x = std::clamp(size.x, 0, kMaxViewWidth);
  // A negative size becomes 0, which leaves the view without cells instead of with bounds turned
  // inside out.
  size.y = std::clamp(size.y, 0, kMaxViewWidth);
  cursor = ReadPoint(s);
  growMode = s.ReadU8();
  dragMode = s.ReadU8();
  helpCtx = s.ReadU16();
  // A view that comes out of a file is not yet part of a running tree.
  state = s.ReadU16() & ~(kTreeStates | sfModal);
  options = s.ReadU16();
  eventMask = s.ReadU16();
}

void TView::Store(TStream& s) const {
  WritePoint(s, origin);
  WritePoint(s, size);
  WritePoint(s, cursor);
  s.WriteU8(growMode);
  s.WriteU8(dragMode);
  s.WriteU16(helpCtx);
  // sfModal is written as it stands; the reading constructor is what drops it.
  s.WriteU16(state & ~kTreeStates);
  s.WriteU16(options);
  s.WriteU16(eventMask);
}

TView::~TView() {
  // TopView returns theTopView without further checks, so a pointer left here would send the next
  // EndModal to a deleted view.
  if (theTopView == this) theTopView = nullptr;
  // A view dropped while its group is still being read must not be written
  // through when the group resolves its links.
  if (pendingLinks_) DropPendingLinks(this);
}

// ---- geometry ----

TRect TView::GetBounds() const { return TRect(origin, origin + size); }

TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

// The owner's clip is in the owner's coordinates, so the cut is made there and the result then
// moved into the view's own. With bounds (5,3)-(15,7) and a clip of (0,0)-(12,5), the cut is
// (5,3)-(12,5) and the result (0,0)-(7,2).
TRect TView::GetClipRect() const {
  TRect r = GetBounds();
  if (owner) r.Intersect(owner->clip);
  r.Move(-origin.x, -origin.y);
  return r;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// Expects the owner to have its new size already, with delta as the change: the relative mode
// recovers the old size as s - d. Only edges whose grow flag is set move, and the result is
// returned in bounds without being applied.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [this](int& i, int s, int d) {
    if (growMode & gfGrowRel) {
      int old = s - d;
      // Adding half of the old size rounds to nearest. When an owner grows from 80 to 100 columns,
      // an edge at 40 becomes (4000 + 40) / 80 = 50. An old size of 0 leaves the edge alone, as
      // there is no ratio to scale by.
      if (old != 0) i = (i * s + (old >> 1)) / old;
    } else {
      i += d;
    }
  };
  int sx = owner ? owner->size.x : 0;
  int sy = owner ? owner->size.y : 0;
  if (growMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
  TPoint minLim, maxLim;
  SizeLimits(minLim, maxLim);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, minLim.x, maxLim.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, minLim.y, maxLim.y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner)
    max = owner->size;
  else
    max = {INT_MAX, INT_MAX};
}

// Corrects the size by moving the lower right corner, so the upper left one stays where the caller
// put it. Because of this correction even MoveTo can change the size of a view that exceeds its
// limits.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, min.y, max.y);
  TRect r = GetBounds();
  if (bounds == r) return;
  ChangeBounds(bounds);
  if (owner && (state & sfVisible)) {
    // Without a shadow only the old place needs repainting, as ChangeBounds has drawn the new one.
    // A shadow also darkens cells around the new place: a move from (2,1)-(12,5) to (4,1)-(14,5)
    // gives the union (2,1)-(14,5), and with the shadow (2,1)-(16,6).
    if (state & sfShadow) {
      r.Union(bounds);
      r.b += ShadowSize;
    }
    DrawUnderRect(r, nullptr);
  }
}

void TView::GrowTo(int x, int y) { Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y)); }

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p += v->origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p -= v->origin;
  return p;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) && MouseInView(event.mouse.where);
}

// The size is settled first because the position limits depend on it. At least one row and column
// stay within limits: a view 10 wide in 0 to 80 may start at -9 to 79. With dmLimitLoX and
// dmLimitHiX the range is 0 to 70. The high limits come last, so a view wider than the limits
// keeps its right edge inside.
void TView::MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                     uint8_t mode) {
  s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
  s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  Locate(TRect(p.x, p.y, p.x + s.x, p.y + s.y));
}

// Runs its own event loop and returns only when the button is released, or when Enter or Esc ends
// a keyboard drag.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from the mouse to the origin is kept for the whole drag, so the view does not
      // jump to the pointer. With the origin at (5,3) and a press at (20,10), p is (-15,-7), and a
      // move to (22,10) puts the origin at (7,3).
      TPoint p = origin - event.mouse.where;
      do {
        event.mouse.where += p;
        MoveGrow(event.mouse.where, size, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint p = size - event.mouse.where;
      do {
        event.mouse.where += p;
        MoveGrow(origin, event.mouse.where, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    TRect saveBounds = GetBounds();
    do {
      TPoint p = origin, s = size;
      KeyEvent(event);
      bool shift = (event.keyDown.shiftState & kbShift) != 0;
      auto change = [&](int dx, int dy) {
        if ((mode & dmDragMove) && !shift) {
          p.x += dx;
          p.y += dy;
        } else if ((mode & dmDragGrow) && shift) {
          s.x += dx;
          s.y += dy;
        }
      };
      // Only the high byte picks the case, so the low byte of a key code has no effect here. The
      // loop's end compares the full code.
      switch (event.keyDown.keyCode & 0xFF00) {
        case kbLeft: change(-1, 0); break;
        case kbRight: change(1, 0); break;
        case kbUp: change(0, -1); break;
        case kbDown: change(0, 1); break;
        case kbCtrlLeft: change(-8, 0); break;
        case kbCtrlRight: change(8, 0); break;
        case kbHome: p.x = limits.a.x; break;
        case kbEnd: p.x = limits.b.x - s.x; break;
        case kbPgUp: p.y = limits.a.y; break;
        case kbPgDn: p.y = limits.b.y - s.y; break;
        default: break;
      }
      MoveGrow(p, s, limits, minSize, maxSize, mode);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    if (event.keyDown.keyCode == kbEsc) Locate(saveBounds);
  }
  SetState(sfDragging, false);
}

// ---- drawing ----

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

// An owner locked at whatever level stops the drawing, not just the direct one.
void TView::DrawView() {
  if (!(state & sfExposed)) return;
  for (const TGroup* g = owner; g; g = g->owner)
    if (g->lockFlag) return;  // the last Unlock redraws the whole group
  Draw();
}

// Climbs from the view to the root, turning p into the owner's coordinates at each level. There
// the cell must lie in the clip and the extent, and no visible sibling with a higher index, that
// is further in front, may cover it. A sibling at (10,5)-(20,10) hides (15,7), while its shadow at
// (12,6)-(22,11) only darkens (21,8).
bool TView::CellShown(int x, int y, bool* shadowed) const {
  // Set before the early returns, because WriteBuf passes a variable it has not initialised.
  if (shadowed) *shadowed = false;
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return false;
  TPoint p{x, y};
  bool shade = false;
  for (const TView* v = this;; v = v->owner) {
    if (!(v->state & sfVisible)) return false;
    p += v->origin;
    const TGroup* g = v->owner;
    if (!g) break;
    if (!g->clip.Contains(p) || !g->GetExtent().Contains(p)) return false;
    int n = g->Count();
    for (int k = g->IndexOf(v) + 1; k < n; ++k) {
      const TView* s = g->subviews_[k].get();
      if (!(s->state & sfVisible)) continue;
      TRect r = s->GetBounds();
      if (r.Contains(p)) return false;
      if (!shade && (s->state & sfShadow)) {
        r.Move(ShadowSize.x, ShadowSize.y);
        if (r.Contains(p)) shade = true;
      }
    }
  }
  if (shadowed) *shadowed = shade;
  return true;
}

// For a view at (70,20) within a root of 80 by 25, the root is (-70,-20)-(10,5) in the view's
// coordinates, so at most 10 by 5 cells remain, however large the view is.
TRect TView::WithinRoot(const TRect& r) const {
  TPoint offset = origin;
  const TView* root = this;
  for (const TGroup* g = owner; g; g = g->owner) {
    offset += g->origin;
    root = g;
  }
  // The root's own origin counts once: its extent starts at it.
  offset -= root->origin;
  TRect clipped = r;
  clipped.Intersect(TRect(-offset.x, -offset.y, root->size.x - offset.x, root->size.y - offset.y));
  return clipped;
}

bool TView::Exposed() const {
  if (!(state & sfExposed) || size.x <= 0 || size.y <= 0) return false;
  // Only cells within the root can show; a view may be far larger.
  const TRect r = WithinRoot(GetExtent());
  for (int y = r.a.y; y < r.b.y; ++y)
    for (int x = r.a.x; x < r.b.x; ++x)
      if (CellShown(x, y, nullptr)) return true;
  return false;
}

const TPalette& TView::GetPalette() const {
  static const TPalette empty;
  return empty;
}

// Each palette on the way to the root turns the index into one for the next; the last result is
// the attribute. Indexes count from 1. If entry 1 here is 9 and entry 9 of the owner is 0x1F,
// color 1 gives 0x1F. A view with an empty palette passes the index on unchanged.
uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* cur = this; cur; cur = cur->owner) {
    const TPalette& p = cur->GetPalette();
    if (p.Size() != 0) {
      if (color > p.Size()) return ErrorAttr;
      color = p[color];
      if (color == 0) return ErrorAttr;
    }
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
  // A high byte of 0 means no second colour and stays 0; mapping it would give ErrorAttr.
  if (color >> 8) result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
  return result;
}

void TView::WriteBuf(int x, int y, int w, int h, const term::Cell* buf) {
  if (!(state & sfExposed) || w <= 0 || h <= 0) return;
  const TView* root = this;
  TPoint offset = origin;
  for (const TGroup* g = owner; g; g = g->owner) {
    if (g->lockFlag) return;
    offset += g->origin;
    root = g;
  }
  term::ScreenBuffer* screen = const_cast<TView*>(root)->RootScreen();
  if (!screen) return;
  // Cells off the screen are not asked about: a stored view may be as large
  // as its 16-bit size allows.
  const int jFrom = std::max(0, -(offset.y + y)), jTo = std::min(h, screen->Height() - (offset.y + y));
  // Clips the loop, not the buffer: buf is still indexed by row times w. A row of 10 cells
  // starting at screen column 75 of 80 runs i from 0 to 4, and one starting at column -3 begins at
  // i = 3.
  const int iFrom = std::max(0, -(offset.x + x)), iTo = std::min(w, screen->Width() - (offset.x + x));
  for (int j = jFrom; j < jTo; ++j) {
    for (int i = iFrom; i < iTo; ++i) {
      bool shadowed;
      if (!CellShown(x + i, y + j, &shadowed)) continue;
      int gx = offset.x + x + i, gy = offset.y + y + j;
      if (!screen->Contains(gx, gy)) continue;
      term::Cell c = buf[j * w + i];
      if (shadowed) c.attr = ShadowAttr;
      screen->At(gx, gy) = c;
    }
  }
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), std::min(count, kMaxViewWidth));
  WriteLine(x, y, std::min(count, kMaxViewWidth), 1, b);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, kMaxViewWidth);
  for (int j = 0; j < h; ++j) WriteBuf(x, y + j, w, 1, buf.data);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  b.MoveStr(0, str, MapColor(color));
  WriteLine(x, y, static_cast<int>(str.size()), 1, b);
}

void TView::DrawHide(TView* lastView) { DrawUnderView((state & sfShadow) != 0, lastView); }

void TView::DrawShow(TView* lastView) {
  DrawView();
  if (state & sfShadow) DrawUnderView(true, lastView);
}

void TView::DrawUnderView(bool doShadow, TView* lastView) {
  TRect r = GetBounds();
  if (doShadow) r.b += ShadowSize;
  DrawUnderRect(r, lastView);
}

// Narrows the owner's clip while the views behind this one draw. CellShown honours the clip, so
// cells outside r stay untouched. The clip must be put back, or later drawing in the owner would
// be cut as well.
void TView::DrawUnderRect(const TRect& r, TView* lastView) {
  if (!owner) return;
  TRect saved = owner->clip;
  owner->clip.Intersect(r);
  owner->DrawSubViews(NextView(), lastView);
  owner->clip = saved;
}

// ---- cursor ----

void TView::SetCursor(int x, int y) { cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// ---- events ----

void TView::HandleEvent(TEvent& event) {
  // The click that selects a view is normally used up by it. It goes on to the view's own handling
  // only if the focus was gained and ofFirstClick is set.
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) &&
      (options & ofSelectable)) {
    if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (owner)
    owner->GetEvent(event);
  else
    event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (owner) owner->PutEvent(event);
}

void TView::EventError(TEvent& event) {
  if (owner) owner->EventError(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

bool TView::EventAvail() { return owner ? owner->EventAvail() : false; }

// Other events are dropped while waiting. The view must belong to a tree whose root supplies
// events: without an owner GetEvent yields evNothing, and this loop would not end.
void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // The test against this ends the recursion when the modal view itself runs this base version.
  if (top && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) { return true; }

// ---- state, focus, order ----

void TView::SetState(uint16_t aState, bool enable) {
  if (enable)
    state |= aState;
  else
    state &= ~aState;
  if (!owner) return;
  // Compares the whole argument, so several flags passed at once are stored without the redraw or
  // broadcast that each has alone.
  switch (aState) {
    case sfVisible:
      // Exposure must be set before DrawShow, since DrawView does nothing for a view without
      // sfExposed.
      if (owner->state & sfExposed) SetState(sfExposed, enable);
      if (enable)
        DrawShow(nullptr);
      else
        DrawHide(nullptr);
      if (options & ofSelectable) owner->ResetCurrent();
      break;
    case sfShadow:
      DrawUnderView(true, nullptr);
      break;
    case sfFocused:
      Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect)
    MakeFirst();
  else if (owner)
    owner->SetCurrent(this, selectMode::normalSelect);
}

bool TView::Focus() {
  if (state & (sfSelected | sfModal)) return true;
  if (!owner) return true;
  // Owners gain the focus first, from the outside in. Then the view now current may refuse to let
  // go through Valid, and a false from either leaves this view unselected.
  if (!owner->Focus()) return false;
  TView* cur = owner->current;
  if (cur && (cur->options & ofValidate) && !cur->Valid(cmReleasedFocus)) return false;
  Select();
  return true;
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void TView::MakeFirst() {
  if (owner) PutInFrontOf(owner->First());
}

// A null target sends the view to the back, at index 0. Places that would change nothing return
// early, as does a target with another owner.
void TView::PutInFrontOf(TView* target) {
  if (!owner || target == this || (target && target == NextView()) ||
      (target && target->owner != owner))
    return;
  if (!target && owner->IndexOf(this) == 0) return;
  TGroup* g = owner;
  TRect r = GetBounds();
  if (state & sfShadow) r.b += ShadowSize;
  auto self = g->RemoveView(this);
  g->InsertView(std::move(self), target);
  if (state & sfVisible) {
    TRect saved = g->clip;
    g->clip.Intersect(r);
    g->Redraw();
    g->clip = saved;
  }
  if (options & ofSelectable) g->ResetCurrent();
}

TView* TView::NextView() const {
  if (!owner) return nullptr;
  int i = owner->IndexOf(this);
  return i > 0 ? owner->At(i - 1) : nullptr;
}

TView* TView::PrevView() const {
  if (!owner) return nullptr;
  int i = owner->IndexOf(this);
  return i >= 0 && i + 1 < owner->Count() ? owner->At(i + 1) : nullptr;
}

TView* TView::TopView() {
  if (theTopView) return theTopView;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

uint16_t TView::GetHelpCtx() {
  if (state & sfDragging) return hcDragging;
  return helpCtx;
}

size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(void*) {}

// ---- commands ----

bool TView::CommandEnabled(uint16_t command) { return curCommandSet.Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  // Compared before the change, so the flag is raised only if a command is really added. With only
  // 10 enabled, asking for 10 and 11 gives an intersection of just 10, which differs from the
  // request.
  if (!((curCommandSet & commands) == commands)) commandSetChanged = true;
  curCommandSet.EnableCmd(commands);
}

void TView::DisableCommands(const TCommandSet& commands) {
  if (!(curCommandSet & commands).IsEmpty()) commandSetChanged = true;
  curCommandSet.DisableCmd(commands);
}

void TView::EnableCommand(uint16_t command) {
  TCommandSet s;
  s.EnableCmd(command);
  EnableCommands(s);
}

void TView::DisableCommand(uint16_t command) {
  TCommandSet s;
  s.EnableCmd(command);
  DisableCommands(s);
}

void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::SetCommands(const TCommandSet& commands) {
  if (!(curCommandSet == commands)) commandSetChanged = true;
  curCommandSet = commands;
}

// ---- free functions ----

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e = TEvent::Command(command, infoPtr, what);
  receiver->HandleEvent(e);
  return e.what == evNothing ? e.message.infoPtr : nullptr;
}

void Destroy(TView* view) {
  if (!view || !view->owner) return;
  if (auto p = view->owner->Remove(view)) Graveyard().push_back(std::move(p));
}

void CollectDestroyedViews() {
  // Deleting a view may destroy further views; take the list first.
  auto dead = std::move(Graveyard());
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Views that
  // destructors pass to Destroy land in it and wait for the next call.
  Graveyard().clear();
  dead.clear();
}
