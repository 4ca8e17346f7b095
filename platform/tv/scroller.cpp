/*
 * Keeps a view's scroll offset, delta, in step with up to two optional scroll bars. With a bar
 * present, the bar holds the position: its broadcast reaches HandleEvent, and ScrollDraw copies
 * the value into delta. drawLock and drawFlag gather the changes of both axes into one redraw.
 */
#include "platform/tv/scroller.h"

#include <algorithm>

#include "platform/tv/app_palettes.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/stream.h"

TScroller::TScroller() {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

TScroller::TScroller(TStream& s) : TView(s) {
  // The fields must be read in the order Store writes them.
  GetPeerViewPtr(s, hScrollBar);
  GetPeerViewPtr(s, vScrollBar);
  delta.x = s.ReadI16();
  delta.y = s.ReadI16();
  limit.x = s.ReadI16();
  limit.y = s.ReadI16();
}

void TScroller::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, hScrollBar);
  PutPeerViewPtr(s, vScrollBar);
  for (int v : {delta.x, delta.y, limit.x, limit.y}) s.WriteI16(static_cast<int16_t>(v));
}

const TPalette& TScroller::GetPalette() const { return cpScroller; }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The new size alters the bars' ranges, which may broadcast back into ScrollDraw. The lock turns
  // those redraws into a flag, dropped below because DrawView runs anyway.
  ++drawLock;
  SetLimit(limit.x, limit.y);
  --drawLock;
  drawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The null test matters when a bar is absent, since a null infoPtr would otherwise match it.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) &&
      event.message.infoPtr != nullptr) {
    ScrollDraw();
  } else if (event.what == evMouseWheel) {
    int step = event.mouse.wheel == mwUp ? -3 : 3;
    ScrollTo(delta.x, delta.y + step);
    ClearEvent(event);
  }
}

void TScroller::ScrollDraw() {
  TPoint d{hScrollBar ? hScrollBar->value : delta.x, vScrollBar ? vScrollBar->value : delta.y};
  if (d != delta) {
    // The cursor moves against the scroll to stay on the same text: going from row 2 to row 5
    // takes it from 10 to 7.
    SetCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    if (drawLock != 0)
      drawFlag = true;
    else
      DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  ++drawLock;
  if (hScrollBar) hScrollBar->SetValue(x);
  if (vScrollBar) vScrollBar->SetValue(y);
  // Without a bar the scroller keeps the position itself, within its limit.
  if (!hScrollBar || !vScrollBar) {
    // Copied after the bars were set, so an axis with a bar keeps the offset ScrollDraw has just
    // stored.
    TPoint d = delta;
    if (!hScrollBar) d.x = std::max(0, std::min(x, limit.x - size.x));
    // With limit 100 and height 20, a y of 90 becomes 80; content shorter than the view stays at
    // 0.
    if (!vScrollBar) d.y = std::max(0, std::min(y, limit.y - size.y));
    if (d != delta) {
      delta = d;
      drawFlag = true;
    }
  }
  --drawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  limit = {x, y};
  ++drawLock;
  // The range ends where the last page fills the view, and paging keeps one column or row in
  // sight: limit 100 and size 20 give a maximum of 80 and a page step of 19.
  if (hScrollBar) hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
  --drawLock;
  CheckDraw();
}

void TScroller::ShowSBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive | sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    ShowSBar(hScrollBar);
    ShowSBar(vScrollBar);
  }
}
