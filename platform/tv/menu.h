// Menu trees: a menu is a list of items; an item runs a command or opens a
// submenu, or (with an empty name) is a separator line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/view_consts.h"

struct TMenu;

struct TMenuItem {
  std::string name;   // "~F~ile": the tilde marks the hot letter; empty: separator
  uint16_t command = 0;
  bool disabled = false;
  uint16_t keyCode = 0;  // hot key that runs the item from anywhere, 0: none
  uint16_t helpCtx = hcNoContext;
  std::string param;     // key text shown right of the name
  std::unique_ptr<TMenu> subMenu;
  std::unique_ptr<TMenuItem> next;

  bool IsSeparator() const { return name.empty(); }
};

struct TMenu {
  std::unique_ptr<TMenuItem> items;
  TMenuItem* deflt = nullptr;  // item selected when the menu opens
};

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

// The hot letter of a name ("~F~ile" gives 'F'), upper case; 0 when none.
char HotChar(const std::string& name);
// Upper case of a code page 437 letter, the German umlauts included.
char UpCaseCp437(char c);
