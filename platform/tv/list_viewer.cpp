#include "platform/tv/list_viewer.h"

#include <algorithm>

#include "platform/tv/framework_texts.h"
#include "platform/tv/group.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/stream.h"

namespace {
const TPalette cpListViewer = TPaletteOf("\x1A\x1A\x1B\x1C\x1D");
constexpr char kDivider = '\xB3';
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar),
      numCols(std::max(1, aNumCols)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  UpdateScrollBars();
}

// Reads the fields in exactly the order Store writes them.
TListViewer::TListViewer(TStream& s) : TView(s) {
  GetPeerViewPtr(s, hScrollBar);
  GetPeerViewPtr(s, vScrollBar);
  numCols = s.ReadI16();
  topItem = s.ReadI16();
  focused = s.ReadI16();
  range = s.ReadI16();
  // Columns divide the width; no list viewer was ever stored without one.
  if (numCols < 1) {
    // The field is repaired although the stream is failed too, so that Draw and ItemAt cannot
    // divide by zero on this object.
    numCols = 1;
    s.Error(stReadError, 0);
  }
}

void TListViewer::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, hScrollBar);
  PutPeerViewPtr(s, vScrollBar);
  for (int v : {numCols, topItem, focused, range}) s.WriteI16(static_cast<int16_t>(v));
}

void TListViewer::UpdateScrollBars() {
  if (vScrollBar) {
    // A single column pages by one row less than it shows, which keeps one item in sight: 3 rows
    // give 2. Several columns page by the full view: 3 rows in 2 columns give 6.
    int pgStep = numCols == 1 ? std::max(1, size.y - 1) : size.y * numCols;
    vScrollBar->SetStep(pgStep, 1);
  }
  if (hScrollBar) hScrollBar->SetStep(std::max(1, size.x / numCols), 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  // The base call comes first because the steps are computed from the new size.
  TView::ChangeBounds(bounds);
  UpdateScrollBars();
}

const TPalette& TListViewer::GetPalette() const {
  return cpListViewer;
}

// Draw asks for enough text to cover the column plus the part scrolled off to the left; this
// default leaves the rows blank.
std::string TListViewer::GetText(int, int) {
  return {};
}

bool TListViewer::IsSelected(int item) {
  return item == focused;
}

void TListViewer::SelectItem(int) {
  Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  auto normalColor = static_cast<uint8_t>(GetColor(active ? 1 : 2));
  auto focusedColor = static_cast<uint8_t>(GetColor(3));
  auto selectedColor = static_cast<uint8_t>(GetColor(4));
  auto dividerColor = static_cast<uint8_t>(GetColor(5));
  // A scroll bar read back from a damaged file may hold a negative value;
  // the text is then shown from its start.
  int indent = hScrollBar ? std::max(0, hScrollBar->value) : 0;
  int colWidth = size.x / numCols + 1;
  for (int i = 0; i < size.y; ++i) {
    TDrawBuffer b;
    for (int j = 0; j < numCols; ++j) {
      int item = j * size.y + i + topItem;
      int curCol = j * colWidth;
      uint8_t color;
      if (active && focused == item && range > 0) {
        color = focusedColor;
        SetCursor(curCol + 1, i);
      } else if (item < range && IsSelected(item)) {
        color = selectedColor;
      } else {
        color = normalColor;
      }
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item < range) {
        std::string text = GetText(item, colWidth + indent);
        if (indent < static_cast<int>(text.size()))
          b.MoveStr(curCol + 1, std::string_view(text).substr(indent, colWidth - 1), color);
        if (ShowMarkers && (IsSelected(item) || (active && focused == item))) {
          b.PutChar(curCol, '\x10');
          b.PutChar(curCol + colWidth - 2, '\x11');
        }
      } else if (i == 0 && j == 0) {
        b.MoveStr(curCol + 1, FrameworkTexts().emptyList, static_cast<uint8_t>(GetColor(1)));
      }
      b.MoveChar(curCol + colWidth - 1, kDivider, dividerColor, 1);
    }
    WriteLine(0, i, size.x, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  // Set before the bar changes: when the broadcast arrives, the bar's value already equals focused
  // and HandleEvent only redraws instead of focusing again.
  focused = item;
  const int perPage = size.y * numCols;
  if (item < topItem) {
    // One column scrolls just far enough; several columns keep topItem at a column start. With 3
    // rows and 2 columns, item 6 below the page gives 6 - 0 - 3 = 3.
    topItem = numCols == 1 ? item : item - item % std::max(1, size.y);
  } else if (item >= topItem + perPage) {
    topItem = numCols == 1 ? item - size.y + 1
                           : item - item % std::max(1, size.y) - size.y * (numCols - 1);
  }
  topItem = std::max(0, topItem);
  if (vScrollBar && vScrollBar->value != item)
    vScrollBar->SetValue(item);  // its broadcast brings us back to redraw
  else
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // An empty list has no valid item, and clamp must not be given the upper bound -1.
  if (range <= 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SetRange(int aRange) {
  range = std::max(0, aRange);
  // Shrinking from 10 items to 4 with focus 9 and top 7 pulls both to 3.
  if (focused >= range) focused = std::max(0, range - 1);
  if (topItem > focused) topItem = focused;
  if (vScrollBar) {
    vScrollBar->SetParams(focused, 0, std::max(0, range - 1), vScrollBar->pgStep,
                          vScrollBar->arStep);
  }
  DrawView();
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) {
    // sfSelected is left out, so the bars stay visible while another view in the active window has
    // the focus.
    bool shown = (state & sfActive) && (state & sfVisible);
    for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
      if (!bar) continue;
      if (shown)
        bar->Show();
      else
        bar->Hide();
    }
    DrawView();
  }
}

// Inverse of the layout in Draw: at width 20 with 2 columns, 3 rows and top 0, the point (12, 1)
// gives 1 + 3 * 1 = 4. The result may lie beyond range, so callers must check it.
int TListViewer::ItemAt(TPoint local) const {
  int colWidth = size.x / numCols + 1;
  return local.y + size.y * (local.x / colWidth) + topItem;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    if (event.mouse.doubleClick) {
      int item = ItemAt(MakeLocal(event.mouse.where));
      if (item < range) {
        FocusItemNum(item);
        SelectItem(focused);
      }
      ClearEvent(event);
      return;
    }
    do {
      TPoint mouse = MakeLocal(event.mouse.where);
      int newItem;
      if (GetExtent().Contains(mouse)) {
        newItem = ItemAt(mouse);
        if (newItem >= range) newItem = focused;
      } else if (numCols == 1) {
        // Dragged above or below: the list scrolls on.
        newItem = mouse.y < 0 ? focused - 1 : mouse.y >= size.y ? focused + 1 : focused;
        // Only the repeating auto events scroll, so mere mouse movement outside the view does not
        // speed it up.
        if (event.what != evMouseAuto) newItem = focused;
      } else {
        newItem = focused;
      }
      if (newItem != focused) FocusItemNum(newItem);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    ClearEvent(event);
    return;
  }
  if (event.what == evKeyDown) {
    int newItem;
    if (event.keyDown.charCode == ' ' && focused < range) {
      SelectItem(focused);
      newItem = focused;
    } else {
      switch (CtrlToArrow(event.keyDown.keyCode)) {
        case kbUp:
          newItem = focused - 1;
          break;
        case kbDown:
          newItem = focused + 1;
          break;
        case kbRight:
          // Returns with the event uncleared, leaving the key to other views.
          if (numCols == 1) return;
          newItem = focused + size.y;
          break;
        case kbLeft:
          if (numCols == 1) return;
          newItem = focused - size.y;
          break;
        case kbPgDn:
          newItem = focused + size.y * numCols;
          break;
        case kbPgUp:
          newItem = focused - size.y * numCols;
          break;
        // Home and End go to the first and last place of the visible page; the ends of the list
        // are on Ctrl+PgUp and Ctrl+PgDn.
        case kbHome:
          newItem = topItem;
          break;
        case kbEnd:
          newItem = topItem + size.y * numCols - 1;
          break;
        case kbCtrlPgDn:
          newItem = range - 1;
          break;
        case kbCtrlPgUp:
          newItem = 0;
          break;
        default:
          return;
      }
    }
    FocusItemNum(newItem);
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.what == evBroadcast && (options & ofSelectable)) {
    void* info = event.message.infoPtr;
    bool ours = info && (info == hScrollBar || info == vScrollBar);
    if (event.message.command == cmScrollBarClicked && ours) {
      Focus();
    } else if (event.message.command == cmScrollBarChanged && ours) {
      if (info == vScrollBar) {
        if (vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
        DrawView();
      } else {
        DrawView();
      }
    }
  }
}
