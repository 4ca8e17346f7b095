#include "platform/tv/menu_bar.h"

TMenuBar::TMenuBar() {
  growMode = gfGrowHiX;
  options |= ofPreProcess | ofPostProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu)
    : TMenuView(bounds, aMenu.get(), nullptr), ownedMenu(std::move(aMenu)) {
  growMode = gfGrowHiX;
  options |= ofPreProcess | ofPostProcess;
}

void TMenuBar::Draw() {
  uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), size.x);
  if (menu) {
    int x = 1;
    for (TMenuItem* p = menu->items.get(); p; p = p->next.get()) {
      if (p->IsSeparator()) continue;
      int l = CStrLen(p->name);
      // An item that does not fit whole is left out, but x still advances.
      if (x + l < size.x) {
        uint16_t color = p->disabled ? (p == current ? cSelDisabled : cNormDisabled)
                                     : (p == current ? cSelect : cNormal);
        b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
        b.MoveCStr(x + 1, p->name, color);
        b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
      }
      x += l + 2;
    }
  }
  WriteBuf(0, 0, size.x, 1, b);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
  TRect r(1, 0, 1, 1);
  for (TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    r.a.x = r.b.x;
    // "~F~ile" shows 4 characters, so it covers columns 1 to 6 and the next item starts at 7.
    if (!p->IsSeparator()) r.b.x += CStrLen(p->name) + 2;
    if (p == item) return r;
  }
  return TRect();
}
