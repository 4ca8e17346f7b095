/*
 * Lays items out in columns of size.y rows and lets the user move among them and press them.
 * HandleEvent finds the target item with FindSel, the arrow searches or a hot key, then updates
 * sel and calls Press, which derived classes override along with Mark or MultiMark. DrawMultiBox
 * paints from the same column positions that FindSel uses, so drawing and clicking agree.
 * SetButtonState keeps ofSelectable and sel in step with the enable mask, and HandleEvent relies
 * on that flag to ignore a cluster with nothing enabled.
 */
#include "platform/tv/cluster.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/collection.h"
#include "platform/tv/hot_key.h"
#include "platform/tv/stream.h"

namespace {
const TPalette cpCluster = TPaletteOf("\x10\x11\x12\x12\x1F");
// Markers round the focused item where there is no colour to show it.
constexpr char kFocusMarkers[] = "\xAF\xAE";
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), strings(std::move(aStrings)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess | ofVersion20;
  SetCursor(2, 0);
  ShowCursor();
}

TCluster::TCluster(TStream& s) : TView(s) {
  if ((options & ofVersion) >= ofVersion20) {
    value = s.ReadU32();
    sel = s.ReadI16();
    enableMask = s.ReadU32();
  } else {
    value = s.ReadU16();
    sel = s.ReadI16();
    enableMask = 0xFFFFFFFF;
    // Store writes the 32-bit form, so a cluster read in the old form must carry the new version
    // from here on.
    options |= ofVersion20;
  }
  TStringCollection items(s);
  for (int i = 0; i < items.Count(); ++i) strings.push_back(items.GetText(i));
  // An empty mask changes no item, but the call recomputes ofSelectable and moves a disabled or
  // out-of-range sel to the first enabled item. It needs the strings loaded, because it counts
  // them.
  SetButtonState(0, true);
}

void TCluster::Store(TStream& s) const {
  TView::Store(s);
  s.WriteU32(value);
  s.WriteI16(static_cast<int16_t>(sel));
  s.WriteU32(enableMask);
  const auto count = static_cast<uint16_t>(strings.size());
  s.WriteU16(count);
  s.WriteU16(count);  // limit
  s.WriteU16(0);      // delta
  for (const std::string& item : strings) s.WriteStr(item);
  s.WriteU8(0);  // duplicates
}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item >= Count()) return false;
  if (item >= 32) return true;  // the mask reaches the first 32 items only
  return (enableMask >> item) & 1;
}

void TCluster::SetButtonState(uint32_t aMask, bool enable) {
  if (enable)
    enableMask |= aMask;
  else
    enableMask &= ~aMask;
  bool any = false;
  for (int i = 0; i < Count(); ++i) any = any || ButtonState(i);
  if (any)
    options |= ofSelectable;
  else
    options &= ~ofSelectable;
  // With no enabled item at all, sel keeps its value.
  if (!ButtonState(sel)) {
    for (int i = 0; i < Count(); ++i)
      if (ButtonState(i)) {
        sel = i;
        break;
      }
  }
  DrawView();
}

size_t TCluster::DataSize() {
  // The record carries the low 16 bits of value: GetData drops the upper ones and SetData clears
  // them.
  return 2;
}

void TCluster::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

void TCluster::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  value = static_cast<uint32_t>(p[0] | p[1] << 8);
  DrawView();
}

uint16_t TCluster::GetHelpCtx() {
  // Each item has its own help context: with helpCtx 100 and sel 2 the result is 102.
  return helpCtx == hcNoContext ? hcNoContext : helpCtx + sel;
}

const TPalette& TCluster::GetPalette() const {
  return cpCluster;
}

bool TCluster::Mark(int) {
  return false;
}

// The result is an index into the marker string of DrawMultiBox: 0 for the blank, 1 for the mark.
uint8_t TCluster::MultiMark(int item) {
  return Mark(item) ? 1 : 0;
}

void TCluster::Press(int) {}

void TCluster::MovedTo(int) {}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected || aState == sfFocused) DrawView();
}

int TCluster::Column(int item) const { return item < 0 ? 0 : Columns(item).back(); }

std::vector<int> TCluster::Columns(int last) const {
  std::vector<int> cols(static_cast<size_t>(last < 0 ? 0 : last) + 1, 0);
  // A view without rows (only a damaged stream gives one) has no columns.
  if (size.y <= 0) return cols;
  // Starting at -6 puts the first column at 0. Each later one starts 6 past the widest text before
  // it, for the 5-cell icon and a gap: with 3 rows and a widest text of 5, item 3 lands at column
  // 11.
  int width = 0, col = -6;
  for (int i = 0; i <= last; ++i) {
    if (i % size.y == 0) {
      col += width + 6;
      width = 0;
    }
    cols[static_cast<size_t>(i)] = i < size.y ? 0 : col;
    // The index may run past the last item, because callers ask where the next column would start.
    if (i < Count()) width = std::max(width, CStrLen(strings[i]));
  }
  return cols;
}

int TCluster::Row(int item) const {
  return size.y > 0 ? item % size.y : 0;
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p) || size.y <= 0) return -1;
  // i steps through the first item of each column until the next column starts right of p. With 5
  // items in 3 rows, row 2 of the second column gives 5, an empty cell, hence -1.
  int i = 0;
  while (i + size.y < Count() && p.x >= Column(i + size.y)) i += size.y;
  int s = i + p.y;
  return s < Count() ? s : -1;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  char markers[3] = {' ', marker, 0};
  DrawMultiBox(icon, std::string_view(markers, 2));
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view marker) {
  uint16_t cNorm = GetColor(0x0301);
  uint16_t cSel = GetColor(0x0402);
  uint16_t cDis = GetColor(0x0505);
  // Stored clusters may hold thousands of items: the columns are found once,
  // not once per item.
  const std::vector<int> cols = Columns(Count() - 1);
  const TRect shown = WithinRoot(GetExtent());
  for (int i = shown.a.y; i < shown.b.y; ++i) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(cNorm), size.x);
    // One screen row holds items i, i + size.y, i + 2 * size.y and so on.
    for (int cur = i; cur < Count(); cur += size.y) {
      int col = cols[static_cast<size_t>(cur)];
      if (col >= size.x) break;  // and so are all further columns
      if (col + CStrLen(strings[cur]) + 5 >= kMaxViewWidth) continue;
      uint16_t color = !ButtonState(cur)                     ? cDis
                       : (cur == sel && (state & sfFocused)) ? cSel
                                                             : cNorm;
      // Fills to the right edge in this item's colour; the next column then paints over its own
      // part.
      b.MoveChar(col, ' ', static_cast<uint8_t>(color), size.x - col);
      b.MoveCStr(col, icon, color);
      uint8_t m = MultiMark(cur);
      // A mark outside the marker string leaves the icon's own character in place.
      if (m < marker.size()) b.PutChar(col + 2, marker[m]);
      b.MoveCStr(col + 5, strings[cur], color);
      if (ShowMarkers && (state & sfFocused) && cur == sel) {
        b.PutChar(col, kFocusMarkers[0]);
        // The closing marker goes in the last cell before the next column.
        b.PutChar(Column(cur + size.y) - 1, kFocusMarkers[1]);
      }
    }
    WriteLine(0, i, size.x, 1, b);
  }
  SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::MoveSel(int tries, int s) {
  // The arrow searches stop with tries above Count() when they found no enabled item; sel then
  // stays put.
  if (tries <= Count()) {
    sel = s;
    MovedTo(sel);
    DrawView();
  }
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(options & ofSelectable) || Count() == 0) return;
  const int n = Count();
  if (event.what == evMouseDown) {
    int i = FindSel(MakeLocal(event.mouse.where));
    // A click on a disabled item or an empty cell leaves sel alone.
    if (i != -1 && ButtonState(i)) sel = i;
    DrawView();
    do {
      if (FindSel(MakeLocal(event.mouse.where)) == sel)
        ShowCursor();
      else
        HideCursor();
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // The press counts only if the button is released over the selected item.
    if (FindSel(MakeLocal(event.mouse.where)) == sel && ButtonState(sel)) {
      Press(sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;

  int s = sel;
  int tries = 0;
  switch (CtrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
      if (!(state & sfFocused)) return;
      do {
        ++tries;
        if (--s < 0) s = n - 1;
      } while (!ButtonState(s) && tries <= n);
      MoveSel(tries, s);
      ClearEvent(event);
      return;
    case kbDown:
      if (!(state & sfFocused)) return;
      do {
        ++tries;
        if (++s >= n) s = 0;
      } while (!ButtonState(s) && tries <= n);
      MoveSel(tries, s);
      ClearEvent(event);
      return;
    case kbRight:
      if (!(state & sfFocused)) return;
      do {
        ++tries;
        s += size.y;
        if (s >= n) {
          // Past the last column, the search goes on in the first column one row down. With 5
          // items in 3 rows, item 4 leads to 7, then 8 % 3, so item 2; item 2 leads back to 0.
          s = (s + 1) % size.y;
          if (s >= n) s = 0;
        }
      } while (!ButtonState(s) && tries <= n);
      MoveSel(tries, s);
      ClearEvent(event);
      return;
    case kbLeft:
      if (!(state & sfFocused)) return;
      do {
        ++tries;
        if (s > 0) {
          s -= size.y;
          if (s < 0) {
            // Left of the first column, the search goes on in the last column one row up. With 5
            // items in 3 rows, item 1 gives -2, then 6 - 2 - 1, so item 3. An empty cell there
            // falls back to the last item.
            s = ((n + size.y - 1) / size.y) * size.y + s - 1;
            if (s >= n) s = n - 1;
          }
        } else {
          s = n - 1;
        }
      } while (!ButtonState(s) && tries <= n);
      MoveSel(tries, s);
      ClearEvent(event);
      return;
    default:
      break;
  }
  // A focused cluster matches plainly at once; otherwise that waits for the owner's post-process
  // phase.
  bool plain = (owner && owner->phase == phaseType::phPostProcess) || (state & sfFocused);
  for (int i = 0; i < n; ++i) {
    if (IsHotKey(event, HotKey(strings[i]), plain)) {
      if (ButtonState(i) && Focus()) {
        sel = i;
        MovedTo(sel);
        Press(sel);
        DrawView();
      }
      // The key is used up even when the item is disabled or the focus cannot be taken, so no
      // other view acts on it.
      ClearEvent(event);
      return;
    }
  }
  if (event.keyDown.charCode == ' ' && (state & sfFocused) && ButtonState(sel)) {
    Press(sel);
    DrawView();
    ClearEvent(event);
  }
}
