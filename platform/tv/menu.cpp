/*
 * Builds menu trees and finds their hot letters. Trees are written as nested calls: each item
 * takes the finished rest of its list as next, and NewMenu takes the first item, so one unique_ptr
 * ends up owning everything below it.
 */
#include "platform/tv/menu.h"

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->name = std::move(name);
  item->param = std::move(param);
  item->keyCode = keyCode;
  item->command = command;
  item->helpCtx = helpCtx;
  item->next = std::move(next);
  return item;
}

// The command stays 0, which is how the stream code in the menu view tells a submenu from an item
// that runs something.
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->name = std::move(name);
  item->helpCtx = helpCtx;
  item->subMenu = std::move(subMenu);
  item->next = std::move(next);
  return item;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
  auto item = std::make_unique<TMenuItem>();
  item->next = std::move(next);
  return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
  auto menu = std::make_unique<TMenu>();
  menu->items = std::move(items);
  menu->deflt = menu->items.get();
  return menu;
}

char UpCaseCp437(char c) {
  // Where char is signed, the umlaut bytes are negative and would match none of the cases below.
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  switch (u) {
    case 0x84: return '\x8E';  // ä
    case 0x94: return '\x99';  // ö
    case 0x81: return '\x9A';  // ü
    default: return c;
  }
}

char HotChar(const std::string& name) {
  auto pos = name.find('~');
  // A tilde at the very end marks no letter and counts as none.
  if (pos == std::string::npos || pos + 1 >= name.size()) return 0;
  return UpCaseCp437(name[pos + 1]);
}
