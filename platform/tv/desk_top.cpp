#include "platform/tv/desk_top.h"

#include "platform/tv/background.h"
#include "platform/tv/window.h"

#include <algorithm>
#include <cmath>
#include <vector>

TDeskTop::TDeskTop() { growMode = gfGrowHiX | gfGrowHiY; }

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = Insert(std::make_unique<TBackground>(GetExtent(), '\xB0'));
}

TDeskTop::TDeskTop(TStream& s) : TGroup(s) {
  GetSubViewPtr(s, background);
  tileColumnsFirst = s.ReadU8() != 0;
}

void TDeskTop::Store(TStream& s) const {
  TGroup::Store(s);
  PutSubViewPtr(s, background);
  s.WriteU8(tileColumnsFirst ? 1 : 0);
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) SelectNext(false);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && current) current->PutInFrontOf(background);
      break;
    default:
      return;
  }
  ClearEvent(event);
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
  // A window that does not grow (a dialog) keeps its size: squeezed into a
  // small desktop its controls would lie over its frame, and it would stay
  // squeezed when the terminal grew again.
  std::vector<std::pair<TView*, TPoint>> windows;
  ForEach([&](TView* p) {
    if (dynamic_cast<TWindow*>(p)) windows.emplace_back(p, p->size);
  });
  TGroup::ChangeBounds(bounds);
  for (auto [p, old] : windows) {
    const TPoint s = p->growMode == 0 ? old : p->size;
    const int x = std::max(0, std::min(p->origin.x, size.x - s.x));
    const int y = std::max(0, std::min(p->origin.y, size.y - s.y));
    const TRect r(x, y, x + s.x, y + s.y);
    // The whole screen is drawn anew after a change of the desktop's size.
    if (r != p->GetBounds()) p->ChangeBounds(r);
  }
}

namespace {
std::vector<TView*> Tileable(TGroup& g) {
  std::vector<TView*> v;
  g.ForEach([&](TView* p) {
    if ((p->options & ofTileable) && (p->state & sfVisible)) v.push_back(p);
  });
  return v;  // front to back
}
}  // namespace

void TDeskTop::Cascade(const TRect& r) {
  std::vector<TView*> views = Tileable(*this);
  if (views.empty()) return;
  int n = static_cast<int>(views.size());
  TPoint min, max;
  views.back()->SizeLimits(min, max);
  if (min.x > r.b.x - r.a.x - n || min.y > r.b.y - r.a.y - n) {
    TileError();
    return;
  }
  // The front window is offset most, so every title bar stays visible.
  Lock();
  for (int i = 0; i < n; ++i) {
    TRect nr = r;
    nr.a.x += n - 1 - i;
    nr.a.y += n - 1 - i;
    views[i]->Locate(nr);
  }
  Unlock();
}

void TDeskTop::Tile(const TRect& r) {
  std::vector<TView*> views = Tileable(*this);
  if (views.empty()) return;
  int n = static_cast<int>(views.size());
  int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  int base = n / cols, extra = n % cols;  // the last `extra` columns get a row more
  int width = r.b.x - r.a.x, height = r.b.y - r.a.y;
  TPoint min, max;
  views.back()->SizeLimits(min, max);
  if (width / cols < min.x || height / (base + (extra ? 1 : 0)) < min.y) {
    TileError();
    return;
  }
  Lock();
  int i = 0;
  for (int c = 0; c < cols; ++c) {
    int rows = base + (c >= cols - extra ? 1 : 0);
    for (int k = 0; k < rows; ++k, ++i) {
      TRect nr(r.a.x + width * c / cols, r.a.y + height * k / rows, r.a.x + width * (c + 1) / cols,
               r.a.y + height * (k + 1) / rows);
      views[i]->Locate(nr);
    }
  }
  Unlock();
}
