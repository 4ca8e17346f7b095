#include "platform/tv/menu_view.h"

#include <algorithm>

#include "platform/tv/app_palettes.h"
#include "platform/tv/group.h"
#include "platform/tv/menu_box.h"
#include "platform/tv/stream.h"

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TView(bounds), parentMenu(aParentMenu), menu(aMenu) {
  eventMask |= evBroadcast;
}

namespace {

// Deeper menus than this come only from damaged files, and would exhaust
// the stack.
constexpr int kMaxMenuDepth = 16;

// A nonzero byte announces each item and a zero ends the list. The status test ends the loop on a
// damaged stream, and the items read so far stay linked.
std::unique_ptr<TMenu> ReadMenu(TStream& s, int depth) {
  auto menu = std::make_unique<TMenu>();
  if (depth > kMaxMenuDepth) {
    s.Error(stReadError, 0);
    return menu;
  }
  // Points at the link to fill next, so items are appended in stream order without walking the
  // list.
  std::unique_ptr<TMenuItem>* last = &menu->items;
  while (s.Status == stOk && s.ReadU8() != 0) {
    auto item = std::make_unique<TMenuItem>();
    item->name = s.ReadStr();
    item->command = s.ReadU16();
    item->disabled = s.ReadU8() != 0;
    item->keyCode = s.ReadU16();
    item->helpCtx = s.ReadU16();
    if (!item->name.empty()) {
      // No flag is stored for submenus: a named item with command 0 is followed by a nested menu,
      // any other named item by its key text.
      if (item->command == 0)
        item->subMenu = ReadMenu(s, depth + 1);
      else
        item->param = s.ReadStr();
    }
    *last = std::move(item);
    last = &(*last)->next;
  }
  menu->deflt = menu->items.get();
  return menu;
}

// Must mirror ReadMenu field by field. A null menu is written as just the end mark and comes back
// as an empty menu.
void WriteMenu(TStream& s, const TMenu* menu) {
  for (const TMenuItem* p = menu ? menu->items.get() : nullptr; p; p = p->next.get()) {
    s.WriteU8(0xFF);
    s.WriteStr(p->name);
    s.WriteU16(p->command);
    s.WriteU8(p->disabled ? 1 : 0);
    s.WriteU16(p->keyCode);
    s.WriteU16(p->helpCtx);
    if (!p->name.empty()) {
      if (p->command == 0)
        WriteMenu(s, p->subMenu.get());
      else
        s.WriteStr(p->param);
    }
  }
  s.WriteU8(0);
}

}  // namespace

TMenuView::TMenuView(TStream& s) : TView(s) {
  readMenu_ = ReadMenu(s, 0);
  // Still valid after a derived class moves readMenu_ elsewhere, because the move transfers the
  // pointer and not the menu itself.
  menu = readMenu_.get();
}

void TMenuView::Store(TStream& s) const {
  TView::Store(s);
  WriteMenu(s, menu);
}

const TPalette& TMenuView::GetPalette() const { return cpMenuView; }

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, TMenu* aMenu,
                                                 TMenuView* aParentMenu) {
  return std::make_unique<TMenuBox>(bounds, aMenu, aParentMenu);
}

TMenuItem* TMenuView::FindItem(char ch) {
  ch = UpCaseCp437(ch);
  // HotChar gives 0 for a name without a hot letter, so a search for 0 would match such items.
  if (!menu || ch == 0) return nullptr;
  for (TMenuItem* p = menu->items.get(); p; p = p->next.get())
    if (!p->IsSeparator() && !p->disabled && HotChar(p->name) == ch) return p;
  return nullptr;
}

namespace {
// Searches depth first and ignores the key code of submenu items themselves. Disabled items are
// found too, so callers test the command.
TMenuItem* FindHotKey(TMenuItem* p, uint16_t keyCode) {
  for (; p; p = p->next.get()) {
    if (p->IsSeparator()) continue;
    if (p->subMenu) {
      if (TMenuItem* q = FindHotKey(p->subMenu->items.get(), keyCode)) return q;
    } else if (p->keyCode != kbNoKey && p->keyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) {
  return menu ? FindHotKey(menu->items.get(), keyCode) : nullptr;
}

// Climbs from the innermost menu until a selected item has a context of its own, and falls back to
// this view's helpCtx.
uint16_t TMenuView::GetHelpCtx() {
  TMenuView* c = this;
  while (c && (!c->current || c->current->helpCtx == hcNoContext || c->current->IsSeparator()))
    c = c->parentMenu;
  return c ? c->current->helpCtx : helpCtx;
}

bool TMenuView::UpdateMenu(TMenu* m) {
  bool changed = false;
  if (!m) return false;
  for (TMenuItem* p = m->items.get(); p; p = p->next.get()) {
    if (p->IsSeparator()) continue;
    if (p->subMenu) {
      // The call stands left of the || so that an earlier change cannot short-circuit it and leave
      // a submenu stale.
      changed = UpdateMenu(p->subMenu.get()) || changed;
    } else if (p->command != 0) {
      bool disabled = !CommandEnabled(p->command);
      if (disabled != p->disabled) {
        p->disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

void TMenuView::DoSelect(TEvent& event) {
  PutEvent(event);  // the menu's own loop takes the trigger up again
  uint16_t command = owner ? owner->ExecView(this) : 0;
  // Posted only after ExecView has returned, so the command is handled when the menu is no longer
  // modal.
  if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!menu) return;
  switch (event.what) {
    case evMouseDown:
      DoSelect(event);
      break;
    case evKeyDown: {
      // A view that sees keys both before and after the focused view opens
      // its menus on Alt+letter only after it, so that the focused window's
      // own hot keys (buttons, labels, clusters) come first; the item hot
      // keys are taken before, as always.
      const phaseType phase = owner ? owner->phase : phaseType::phFocused;
      const bool both = (options & ofPreProcess) && (options & ofPostProcess);
      const bool altNow = !both || phase != phaseType::phPreProcess;
      const bool hotKeysNow = !both || phase != phaseType::phPostProcess;
      if (altNow && FindItem(GetAltChar(event.keyDown.keyCode))) {
        DoSelect(event);
      } else if (TMenuItem* p = hotKeysNow ? HotKey(event.keyDown.keyCode) : nullptr) {
        if (CommandEnabled(p->command)) {
          PutEvent(TEvent::Command(p->command));
          ClearEvent(event);
        }
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged && UpdateMenu(menu)) DrawView();
      break;
    default:
      break;
  }
}

TMenuItem* TMenuView::ItemAt(TPoint mouse) {
  TPoint local = MakeLocal(mouse);
  for (TMenuItem* p = menu->items.get(); p; p = p->next.get())
    if (!p->IsSeparator() && GetItemRect(p).Contains(local)) return p;
  return nullptr;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->parentMenu) p = p->parentMenu;
  return p;
}

// Steps over separators but not over disabled items, and wraps at both ends. With no current item
// it lands on the first one in either direction.
void TMenuView::Move(bool forward) {
  TMenuItem* first = menu->items.get();
  if (!first) return;
  std::vector<TMenuItem*> items;
  for (TMenuItem* p = first; p; p = p->next.get())
    if (!p->IsSeparator()) items.push_back(p);
  if (items.empty()) return;
  auto it = std::find(items.begin(), items.end(), current);
  size_t i = it == items.end() ? 0 : static_cast<size_t>(it - items.begin());
  // Adding the size first keeps the unsigned index from wrapping below zero: back from 0 of 3
  // gives (0 + 3 - 1) % 3 = 2.
  if (it != items.end()) i = forward ? (i + 1) % items.size() : (i + items.size() - 1) % items.size();
  current = items[i];
}

uint16_t TMenuView::RunSubMenu(Exit& how) {
  how = Exit::None;
  if (!current || !current->subMenu || !owner) return 0;
  TRect item = GetItemRect(current);
  int x, y;
  if (IsBar()) {
    x = origin.x + item.a.x;
    y = origin.y + item.b.y;
  } else {
    x = origin.x + item.a.x + 2;
    y = origin.y + item.a.y + 1;
  }
  TRect r = TMenuBox::BoundsFor(current->subMenu.get(), x, y);
  TPoint limit = owner->size;
  // Shifts the box left to fit, but never past column 0: columns 70 to 90 in an owner 80 wide move
  // by max(-10, -70) = -10.
  if (r.b.x > limit.x) r.Move(std::max(limit.x - r.b.x, -r.a.x), 0);
  if (r.b.y > limit.y) r.Move(0, std::max(limit.y - r.b.y, -r.a.y));
  std::unique_ptr<TMenuView> box = NewSubView(r, current->subMenu.get(), this);
  uint16_t command = owner->ExecView(box.get());
  // Read here because the box is destroyed on return.
  how = command != 0 ? Exit::Command : box->exit_;
  return command;
}

uint16_t TMenuView::Execute() {
  exit_ = Exit::None;
  UpdateMenu(menu);
  // A default that is a separator is passed over, and Move then picks the first real item.
  if (!current && menu) current = menu->deflt && !menu->deflt->IsSeparator() ? menu->deflt : nullptr;
  if (!current) Move(true);
  DrawView();
  bool bar = IsBar();
  bool autoSelect = false;  // in the bar: moving opens the submenu of the new item
  uint16_t result = 0;

  auto finish = [&](uint16_t command, Exit how) {
    result = command;
    exit_ = how;
  };
  // Opens submenus of the bar's items for as long as the user walks along
  // the bar with Left and Right.
  auto open = [&]() {
    for (;;) {
      Exit how;
      uint16_t command = RunSubMenu(how);
      switch (how) {
        case Exit::Command: finish(command, Exit::Command); return;
        case Exit::CloseAll: finish(0, Exit::CloseAll); return;
        case Exit::Left:
        case Exit::Right:
          // The bar moves to its neighbour and opens that submenu in turn. A box hands Right on to
          // its parent, while Left only closes the submenu and leaves the box open.
          if (bar) {
            Move(how == Exit::Right);
            DrawView();
            if (current && current->subMenu) continue;
          } else if (how == Exit::Right && parentMenu) {
            finish(0, Exit::Right);
          }
          return;
        case Exit::Escape:
          // After Escape, dragging along the bar only selects, until a press or choose turns
          // opening on again.
          if (bar) autoSelect = false;
          return;
        default:  // a mouse event or key for this menu is waiting in the queue
          return;
      }
    }
  };
  auto choose = [&]() {
    if (!current) return;
    if (current->subMenu) {
      if (bar) autoSelect = true;
      open();
    } else if (!current->disabled && current->command != 0) {
      finish(current->command, Exit::Command);
    }
  };

  while (exit_ == Exit::None) {
    TEvent e;
    GetEvent(e);
    if (e.what & (evMouseDown | evMouseUp | evMouseMove | evMouseAuto)) {
      if (MouseInView(e.mouse.where)) {
        TMenuItem* item = ItemAt(e.mouse.where);
        // Dragging with a button held counts as pressing, so the selection follows the mouse; the
        // release is what chooses.
        bool pressed = e.what == evMouseDown || (e.mouse.buttons != 0 && e.what != evMouseUp);
        if (pressed && item) {
          if (e.what == evMouseDown && bar) autoSelect = true;
          if (item != current) {
            current = item;
            DrawView();
            if (bar && autoSelect && current->subMenu) open();
          } else if (e.what == evMouseDown && bar && item->subMenu) {
            open();
          }
        } else if (e.what == evMouseUp && item && item == current) {
          choose();
        }
      } else {
        bool inParent = false;
        for (TMenuView* p = parentMenu; p; p = p->parentMenu)
          if (p->MouseInView(e.mouse.where)) inParent = true;
        // A press or drag over a parent menu is put back for that parent's loop. A release with no
        // button held is swallowed, so the click that opened a box does not close it again.
        if (inParent && (e.what == evMouseDown || e.mouse.buttons != 0)) {
          PutEvent(e);
          finish(0, Exit::Pass);
        } else if (e.what == evMouseDown) {
          // CloseAll is passed on by open in each parent, so a press outside shuts every level
          // without a command.
          finish(0, Exit::CloseAll);
        }
      }
      continue;
    }
    if (e.what != evKeyDown) continue;
    uint16_t key = CtrlToArrow(e.keyDown.keyCode);
    switch (key) {
      case kbUp:
      case kbDown:
        if (bar) {
          if (key == kbDown) choose();
        } else {
          Move(key == kbDown);
          DrawView();
        }
        break;
      case kbLeft:
      case kbRight:
        if (bar) {
          Move(key == kbRight);
          DrawView();
        } else if (parentMenu) {
          // Right enters a submenu if the item has one; otherwise this box closes and the bar
          // walks on.
          if (key == kbRight && current && current->subMenu)
            choose();
          else
            finish(0, key == kbLeft ? Exit::Left : Exit::Right);
        }
        break;
      case kbHome:
      case kbEnd:
        // With no current item Move goes to the first one, and for End one step back from there
        // wraps to the last.
        current = nullptr;
        Move(true);
        if (key == kbEnd) Move(false);
        DrawView();
        break;
      case kbEnter:
        choose();
        break;
      case kbEsc:
        finish(0, Exit::Escape);
        break;
      default: {
        char alt = GetAltChar(e.keyDown.keyCode);
        char ch = alt ? alt : static_cast<char>(e.keyDown.charCode);
        if (alt && !bar) {
          // Alt+letter belongs to the bar: close this box and let it look.
          PutEvent(e);
          finish(0, Exit::Pass);
          break;
        }
        if (TMenuItem* p = ch ? FindItem(ch) : nullptr) {
          current = p;
          DrawView();
          // Looks from the topmost menu, so a hot key works from any open box, even for an item in
          // another submenu.
          choose();
        } else if (TMenuItem* p = TopMenu()->HotKey(e.keyDown.keyCode)) {
          if (CommandEnabled(p->command)) finish(p->command, Exit::Command);
        }
        break;
      }
    }
  }
  // The bar stays on screen after the loop, so its highlight is removed.
  if (bar) {
    current = nullptr;
    DrawView();
  }
  return result;
}
