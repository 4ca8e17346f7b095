/*
 * Gives a group the behaviour of a desktop window: dragging, zooming, closing, selection by number
 * and streaming. Subviews see an event first, and the window acts on what they leave. Commands
 * lead to DragView, Close or Zoom, with size limits taken from SizeLimits. SetState enables and
 * disables those commands as the window gains or loses selection, according to its flags.
 */
#include "platform/tv/window.h"

#include "platform/tv/app_palettes.h"
#include "platform/tv/frame.h"
#include "platform/tv/scroll_bar.h"

TWindow::TWindow() {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
}

TWindow::TWindow(const TRect& bounds, std::string aTitle, int16_t aNumber)
    : TGroup(bounds), zoomRect(bounds), number(aNumber), title(std::move(aTitle)) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

TWindow::TWindow(TStream& s) : TGroup(s) {
  flags = s.ReadU8();
  zoomRect.a.x = s.ReadI16();
  zoomRect.a.y = s.ReadI16();
  zoomRect.b.x = s.ReadI16();
  zoomRect.b.y = s.ReadI16();
  number = s.ReadI16();
  palette = s.ReadI16();
  // The base constructor has already loaded the subview this link refers to. Fields must be read
  // in the order Store writes them.
  GetSubViewPtr(s, frame);
  title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteU8(flags);
  s.WriteI16(static_cast<int16_t>(zoomRect.a.x));
  s.WriteI16(static_cast<int16_t>(zoomRect.a.y));
  s.WriteI16(static_cast<int16_t>(zoomRect.b.x));
  s.WriteI16(static_cast<int16_t>(zoomRect.b.y));
  s.WriteI16(number);
  s.WriteI16(palette);
  PutSubViewPtr(s, frame);
  s.WriteStr(title);
}

void TWindow::Close() {
  // A false Valid keeps the window open. The frame pointer is cleared because its subview goes
  // with the window.
  if (Valid(cmClose)) {
    frame = nullptr;
    Destroy(this);
  }
}

std::string TWindow::GetTitle(int) { return title; }

const TPalette& TWindow::GetPalette() const {
  switch (palette) {
    case wpCyanWindow: return cpCyanWindow;
    case wpGrayWindow: return cpGrayWindow;
    default: return cpBlueWindow;
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && owner) {
          TRect limits = owner->GetExtent();
          TPoint min, max;
          SizeLimits(min, max);
          // The two flag bits go straight into the drag mode, so wfMove and wfGrow must have the
          // values DragView expects.
          DragView(event, dragMode | (flags & (wfMove | wfGrow)), limits, min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        // A null infoPtr addresses whichever window gets the command; otherwise only the window it
        // points to reacts.
        if ((flags & wfClose) &&
            (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
          // Cleared before Close, since this object may be gone afterwards.
          ClearEvent(event);
          if (!(state & sfModal))
            Close();
          else
            PutEvent(TEvent::Command(cmCancel));
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) &&
            (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && (options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  // Runs first so that the test of state below sees the new bits.
  TGroup::SetState(aState, enable);
  if (aState & sfSelected) SetState(sfActive, enable);
  if ((aState & sfSelected) || ((aState & sfExposed) && (state & sfSelected))) {
    TCommandSet windowCommands;
    windowCommands += cmNext;
    windowCommands += cmPrev;
    if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (flags & wfClose) windowCommands += cmClose;
    if (flags & wfZoom) windowCommands += cmZoom;
    if (enable)
      EnableCommands(windowCommands);
    else
      DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TGroup::SizeLimits(min, max);
  min = MinWinSize;
}

TScrollBar* TWindow::StandardScrollBar(uint16_t aOptions) {
  TRect r = GetExtent();
  // In a 40 by 10 window the vertical bar is (39, 1, 40, 9) and the horizontal one (2, 9, 38, 10),
  // both on the window's edge.
  if (aOptions & sbVertical)
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* s = Insert(std::make_unique<TScrollBar>(r));
  if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
  return s;
}

void TWindow::Zoom() {
  TPoint minSize, maxSize;
  SizeLimits(minSize, maxSize);
  // Size alone tells whether the window is zoomed. From (15, 7, 51, 19) on an 80 by 23 desktop,
  // the first call saves those bounds and fills the desktop; the next returns to them.
  if (size != maxSize) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, maxSize.x, maxSize.y));
  } else {
    Locate(zoomRect);
  }
}
