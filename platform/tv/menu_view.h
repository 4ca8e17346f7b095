// What menu bars and menu boxes share: the menu they show, the item
// selected, the modal loop that lets the user pick an item, hot keys.
#pragma once

#include <memory>

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

class TMenuView : public TView {
 public:
  TMenuView() { eventMask |= evBroadcast; }
  TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  // Stream form: the view's, then the menu tree. Each item is a byte 0xFF,
  // its name as a counted string (empty: a separator), command (16-bit),
  // disabled (byte), key code and help context (16-bit); an item with a
  // name continues with its submenu when its command is 0, else with its
  // key text. A byte 0 ends each menu. The tree read is the view's own.
  explicit TMenuView(TStream& s);
  void Store(TStream& s) const;

  // Runs the menu; the command of the chosen item, or 0.
  uint16_t Execute() override;
  TMenuItem* FindItem(char ch);
  virtual TRect GetItemRect(TMenuItem* item) = 0;
  uint16_t GetHelpCtx() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The item of the whole tree whose hot key this is (enabled or not).
  TMenuItem* HotKey(uint16_t keyCode);
  virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* aMenu,
                                                TMenuView* aParentMenu);

  TMenuView* parentMenu = nullptr;
  TMenu* menu = nullptr;  // owned by whoever made the view (the bar owns its tree)
  TMenuItem* current = nullptr;

 protected:
  virtual bool IsBar() const { return false; }
  std::unique_ptr<TMenu> readMenu_;  // the tree read from a stream
  bool UpdateMenu(TMenu* m);
  void DoSelect(TEvent& event);

 private:
  enum class Exit { None, Command, Escape, Left, Right, CloseAll, Pass };
  TMenuItem* ItemAt(TPoint mouse);
  TMenuView* TopMenu();
  void Move(bool forward);
  // Opens the submenu of current until it ends; returns a command or 0 and
  // sets how the submenu ended.
  uint16_t RunSubMenu(Exit& how);
  Exit exit_ = Exit::None;
};
