/*
 * Draws a window's border and turns mouse presses on it into window actions. Draw and HandleEvent
 * both take the flags from the owning window and have to agree on the columns of the icons.
 * Closing and zooming are posted as commands to the window, while moving and resizing run at once
 * through DragView. A change of the active or dragging state redraws the frame, because both
 * select its colours and line style.
 */
#include "platform/tv/frame.h"

#include <algorithm>

#include "platform/tv/app_palettes.h"
#include "platform/tv/group.h"
#include "platform/tv/window.h"

namespace {

// Per line style: left, fill, right for top, middle and bottom rows.
constexpr char kSingle[3][4] = {"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"};
constexpr char kDouble[3][4] = {"\xC9\xCD\xBB", "\xBA \xBA", "\xC8\xCD\xBC"};

// The tildes switch between the two attributes in cFrame and take up no column, so this icon
// covers columns 2 to 4.
constexpr char kCloseIcon[] = "[~\xFE~]";
constexpr char kZoomIcon[] = "[~\x18~]";
constexpr char kUnZoomIcon[] = "[~\x12~]";
constexpr char kDragIcon[] = "~\xC4\xD9~";

// Fills the whole width first and then sets the ends over it; a line one column wide keeps just
// its left character.
void FrameLine(TDrawBuffer& b, int width, const char* chars, uint8_t attr) {
  b.MoveChar(0, chars[1], attr, width);
  b.MoveChar(0, chars[0], attr, 1);
  if (width > 1) b.MoveChar(width - 1, chars[2], attr, 1);
}

}  // namespace

TFrame::TFrame() {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast | evMouseUp;
}

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast | evMouseUp;
}

const TPalette& TFrame::GetPalette() const { return cpFrame; }

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  uint8_t flags = window ? window->flags : 0;
  uint16_t cFrame, cTitle;
  const char(*lines)[4];
  // Dragging is tested first, so it overrides the active look. Each value packs two palette
  // indexes, the high byte for the text between tildes.
  if (state & sfDragging) {
    cFrame = 0x0505;
    cTitle = 0x0005;
    lines = kSingle;
  } else if (!(state & sfActive)) {
    cFrame = 0x0101;
    cTitle = 0x0002;
    lines = kSingle;
  } else {
    cFrame = 0x0503;
    cTitle = 0x0004;
    lines = kDouble;
  }
  cFrame = GetColor(cFrame);
  cTitle = GetColor(cTitle);
  int width = size.x;
  // Room left for the title. A numbered window 40 columns wide with a zoom icon has 40 - 10 - 6 -
  // 4 = 20, so a title of 20 characters starts at column 10.
  int l = width - 10;
  if (flags & (wfClose | wfZoom)) l -= 6;

  TDrawBuffer b;
  FrameLine(b, width, lines[0], static_cast<uint8_t>(cFrame));
  if (window && window->number != wnNoNumber && window->number < 10) {
    l -= 4;
    // The digit moves further left when the zoom icon takes the columns from width - 5 on.
    int i = (flags & wfZoom) ? 7 : 3;
    b.PutChar(width - i, static_cast<char>('0' + window->number));
  }
  if (window) {
    std::string title = window->GetTitle(l);
    if (!title.empty()) {
      // In a narrow window l can be negative; the clamp then gives a title length of 0.
      int tl = std::max(0, std::min({static_cast<int>(title.size()), width - 10, std::max(l, 0)}));
      int i = (width - tl) >> 1;
      b.PutChar(i - 1, ' ');
      b.MoveBuf(i, title, static_cast<uint8_t>(cTitle), tl);
      b.PutChar(i + tl, ' ');
    }
  }
  if (state & sfActive) {
    if (flags & wfClose) b.MoveCStr(2, kCloseIcon, cFrame);
    if ((flags & wfZoom) && window) {
      TPoint minSize, maxSize;
      window->SizeLimits(minSize, maxSize);
      // A window counts as zoomed when its size equals the largest allowed.
      b.MoveCStr(width - 5, window->size == maxSize ? kUnZoomIcon : kZoomIcon, cFrame);
    }
  }
  WriteLine(0, 0, size.x, 1, b);
  FrameLine(b, width, lines[1], static_cast<uint8_t>(cFrame));
  WriteLine(0, 1, size.x, size.y - 2, b);
  FrameLine(b, width, lines[2], static_cast<uint8_t>(cFrame));
  // Has to follow FrameLine, which would overwrite the corner.
  if ((state & sfActive) && (flags & wfGrow)) b.MoveCStr(width - 2, kDragIcon, cFrame);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) DrawView();
}

bool TFrame::TrackIcon(TEvent& event, int from, int to) {
  TPoint mouse;
  do {
    mouse = MakeLocal(event.mouse.where);
  } while (MouseEvent(event, evMouseMove));
  // The loop ends with an event whose position has not been converted yet, so the place of release
  // is worked out here.
  mouse = MakeLocal(event.mouse.where);
  return mouse.y == 0 && mouse.x >= from && mouse.x <= to;
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
  TView* window = owner;
  // Without a group around the window there are no limits to drag in, and the event stays
  // uncleared.
  if (!window || !window->owner) return;
  TRect limits = window->owner->GetExtent();
  TPoint min, max;
  window->SizeLimits(min, max);
  window->DragView(event, window->dragMode | mode, limits, min, max);
  ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evMouseDown) return;
  auto* window = dynamic_cast<TWindow*>(owner);
  if (!window) return;
  uint8_t flags = window->flags;
  TPoint mouse = MakeLocal(event.mouse.where);
  if (mouse.y == 0) {
    if ((flags & wfClose) && (state & sfActive) && mouse.x >= 2 && mouse.x <= 4) {
      // The command is queued, so the window is not closed while its frame is still handling the
      // press.
      if (TrackIcon(event, 2, 4)) PutEvent(TEvent::Command(cmClose, window));
      ClearEvent(event);
    } else if ((flags & wfZoom) && (state & sfActive) &&
               ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) || event.mouse.doubleClick)) {
      // A double click on the title row zooms without tracking. On an inactive window neither icon
      // reacts, and the press falls through to moving.
      if (event.mouse.doubleClick || TrackIcon(event, size.x - 5, size.x - 3))
        PutEvent(TEvent::Command(cmZoom, window));
      ClearEvent(event);
    } else if (flags & wfMove) {
      DragWindow(event, dmDragMove);
    }
  } else if ((state & sfActive) && mouse.x >= size.x - 2 && mouse.y >= size.y - 1) {
    if (flags & wfGrow) DragWindow(event, dmDragGrow);
  }
}
