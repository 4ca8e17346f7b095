#include "platform/tv/menu_box.h"

#include <algorithm>

TMenuBox::TMenuBox() {
  state |= sfShadow;
  options |= ofPreProcess | ofPostProcess;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(bounds, aMenu, aParentMenu) {
  state |= sfShadow;
  options |= ofPreProcess | ofPostProcess;
}

TRect TMenuBox::BoundsFor(const TMenu* aMenu, int x, int y) {
  // The height starts with the two frame lines. "~O~pen" with "F3" needs 4 + 6 + 2 + 2 = 14
  // columns, and the widest item decides.
  int w = 10, h = 2;
  for (const TMenuItem* p = aMenu ? aMenu->items.get() : nullptr; p; p = p->next.get()) {
    if (!p->IsSeparator()) {
      int l = CStrLen(p->name) + 6;
      if (p->subMenu)
        l += 3;
      else if (!p->param.empty())
        l += static_cast<int>(p->param.size()) + 2;
      w = std::max(w, l);
    }
    ++h;
  }
  return TRect(x, y, x + w, y + h);
}

void TMenuBox::Draw() {
  uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  auto frame = static_cast<uint8_t>(cNormal);
  TDrawBuffer b;
  // Refills the whole row, so the shared buffer carries nothing over from the item before.
  auto line = [&](char left, char fill, char right) {
    b.MoveChar(0, fill, frame, size.x);
    b.MoveChar(0, left, frame, 1);
    b.MoveChar(size.x - 1, right, frame, 1);
  };
  int y = 0;
  line('\xDA', '\xC4', '\xBF');
  WriteBuf(0, y++, size.x, 1, b);
  for (TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    if (p->IsSeparator()) {
      line('\xC3', '\xC4', '\xB4');
    } else {
      uint16_t color = p->disabled ? (p == current ? cSelDisabled : cNormDisabled)
                                   : (p == current ? cSelect : cNormal);
      line('\xB3', ' ', '\xB3');
      b.MoveChar(1, ' ', static_cast<uint8_t>(color), size.x - 2);
      b.MoveCStr(3, p->name, color);
      if (p->subMenu)
        b.MoveChar(size.x - 4, '\x10', static_cast<uint8_t>(color), 1);
      else if (!p->param.empty())
        b.MoveStr(size.x - 3 - static_cast<int>(p->param.size()), p->param,
                  static_cast<uint8_t>(color));
    }
    WriteBuf(0, y++, size.x, 1, b);
  }
  line('\xC0', '\xC4', '\xD9');
  WriteBuf(0, y, size.x, 1, b);
}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
  // Row 0 and the side columns are frame, so a click there hits no item.
  int y = 1;
  for (TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get(), ++y)
    if (p == item) return TRect(1, y, size.x - 1, y + 1);
  return TRect();
}
