// The menu bar at the top of the screen. It owns its menu tree.
#pragma once

#include <memory>

#include "platform/tv/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar();
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu);
  // Stream form: the menu view's.
  explicit TMenuBar(TStream& s) : TMenuView(s), ownedMenu(std::move(readMenu_)) {}

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;

  std::unique_ptr<TMenu> ownedMenu;

 protected:
  bool IsBar() const override { return true; }
};
