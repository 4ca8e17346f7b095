/*
 * Draws a row of key hints that can also be clicked, and turns a click or key into its command.
 * defs owns a chain of definitions, each with a chain of items; FindItems points items at the
 * chain whose range holds helpCtx, and drawing, mouse and key handling walk that chain. Update
 * follows the help context of the top view and picks the chain anew. Commands are not carried out
 * here but put back as events.
 */
#include "platform/tv/status_line.h"

#include "platform/tv/app_palettes.h"
#include "platform/tv/stream.h"

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
  auto item = std::make_unique<TStatusItem>();
  item->text = std::move(text);
  item->keyCode = keyCode;
  item->command = command;
  item->next = std::move(next);
  return item;
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
  auto def = std::make_unique<TStatusDef>();
  def->min = min;
  def->max = max;
  def->items = std::move(items);
  def->next = std::move(next);
  return def;
}

TStatusLine::TStatusLine() {
  // Keys come here after the focused view has had them; the broadcast mask is needed to hear of
  // cmCommandSetChanged.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs)
    : TView(bounds), defs(std::move(aDefs)) {
  options |= ofPostProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

namespace {
// A count larger than the bytes left can only be damage.
bool CountFits(TStream& s, int count, int32_t minSize) {
  if (s.Status != stOk) return false;
  if (int64_t{count} * minSize <= s.GetSize() - s.GetPos()) return true;
  s.Error(stReadError, 0);
  return false;
}
}  // namespace

TStatusLine::TStatusLine(TStream& s) : TView(s) {
  int defCount = s.ReadU16();
  // Six bytes is the least a definition takes: min, max and its item count.
  if (!CountFits(s, defCount, 6)) return;
  // Points at the empty link where the next definition goes, which keeps the stored order.
  std::unique_ptr<TStatusDef>* lastDef = &defs;
  for (int d = 0; d < defCount && s.Status == stOk; ++d) {
    auto def = std::make_unique<TStatusDef>();
    def->min = s.ReadU16();
    def->max = s.ReadU16();
    int itemCount = s.ReadU16();
    // Five is an empty text's length byte plus key code and command. On failure def is dropped
    // here, unlinked, and the ones before it stay.
    if (!CountFits(s, itemCount, 5)) break;
    std::unique_ptr<TStatusItem>* lastItem = &def->items;
    for (int i = 0; i < itemCount && s.Status == stOk; ++i) {
      auto item = std::make_unique<TStatusItem>();
      item->text = s.ReadStr();
      item->keyCode = s.ReadU16();
      item->command = s.ReadU16();
      *lastItem = std::move(item);
      lastItem = &(*lastItem)->next;
    }
    *lastDef = std::move(def);
    lastDef = &(*lastDef)->next;
  }
  FindItems();
}

void TStatusLine::Store(TStream& s) const {
  TView::Store(s);
  int defCount = 0;
  for (const TStatusDef* d = defs.get(); d; d = d->next.get()) ++defCount;
  s.WriteU16(static_cast<uint16_t>(defCount));
  for (const TStatusDef* d = defs.get(); d; d = d->next.get()) {
    s.WriteU16(d->min);
    s.WriteU16(d->max);
    int itemCount = 0;
    for (const TStatusItem* i = d->items.get(); i; i = i->next.get()) ++itemCount;
    s.WriteU16(static_cast<uint16_t>(itemCount));
    for (const TStatusItem* i = d->items.get(); i; i = i->next.get()) {
      s.WriteStr(i->text);
      s.WriteU16(i->keyCode);
      s.WriteU16(i->command);
    }
  }
}

const TPalette& TStatusLine::GetPalette() const { return cpStatusLine; }

void TStatusLine::FindItems() {
  // The first match wins where ranges overlap; with none, items is null and the line shows no
  // keys. items points into defs, so it must be picked again when defs changes.
  TStatusDef* p = defs.get();
  while (p && (helpCtx < p->min || helpCtx > p->max)) p = p->next.get();
  items = p ? p->items.get() : nullptr;
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(TStatusItem* selected) {
  uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), size.x);
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next.get()) {
    if (t->text.empty()) continue;
    int l = CStrLen(t->text);
    // With 80 columns and i = 70, a text of 9 is drawn and one of 10 is left out. i moves on
    // either way, keeping the columns equal to those in ItemMouseIsIn.
    if (i + l < size.x) {
      uint16_t color = CommandEnabled(t->command) ? (t == selected ? cSelect : cNormal)
                                                  : (t == selected ? cSelDisabled : cNormDisabled);
      b.MoveChar(i, ' ', static_cast<uint8_t>(color), 1);
      b.MoveCStr(i + 1, t->text, color);
      b.MoveChar(i + l + 1, ' ', static_cast<uint8_t>(color), 1);
    }
    i += l + 2;
  }
  if (i < size.x - 2) {
    std::string hint = Hint(helpCtx);
    if (!hint.empty()) {
      b.MoveStr(i, "\xB3 ", static_cast<uint8_t>(cNormal));
      i += 2;
      // The test above leaves at least one column: with 80 and i = 77, the bar and its blank take
      // two and one character remains.
      if (static_cast<int>(hint.size()) > size.x - i) hint.resize(size.x - i);
      b.MoveStr(i, hint, static_cast<uint8_t>(cNormal));
    }
  }
  WriteLine(0, 0, size.x, 1, b);
}

std::string TStatusLine::Hint(uint16_t) { return {}; }

TStatusItem* TStatusLine::ItemMouseIsIn(TPoint mouse) {
  if (mouse.y != 0) return nullptr;
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next.get()) {
    if (t->text.empty()) continue;
    // A blank on each side: "~F3~ Open" has length 7 without the tildes, so it covers columns 0 to
    // 8.
    int k = i + CStrLen(t->text) + 2;
    if (mouse.x >= i && mouse.x < k) return t;
    i = k;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      TStatusItem* t = nullptr;
      do {
        TPoint mouse = MakeLocal(event.mouse.where);
        TStatusItem* under = ItemMouseIsIn(mouse);
        // Redrawn only when the pointer enters another item or leaves them; t ends as the item
        // last under it.
        if (under != t) DrawSelect(t = under);
      } while (MouseEvent(event, evMouseMove));
      if (t && CommandEnabled(t->command)) PutEvent(TEvent::Command(t->command));
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      for (TStatusItem* t = items; t; t = t->next.get()) {
        // A disabled item is passed over, so a later one with the same key can still match.
        if (event.keyDown.keyCode == t->keyCode && CommandEnabled(t->command)) {
          // Handled as a command on the next round, so that every view,
          // the pre-processing ones included, sees it.
          PutEvent(TEvent::Command(t->command));
          ClearEvent(event);
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  TView* p = TopView();
  uint16_t h = p ? p->GetHelpCtx() : hcNoContext;
  if (helpCtx != h) {
    // Set first, since FindItems and the hint both read it.
    helpCtx = h;
    FindItems();
    DrawView();
  }
}
