/*
 * Writes and reads views field by field in one fixed order. Static text and list box first pass
 * through the plain view form and then add their own fields, so each Load function must read in
 * exactly the order and widths of its Store function.
 */
#include "common/view_stream_form.h"

#include <algorithm>
#include <memory>

#include "platform/tv/collection.h"

namespace view_stream {

namespace {
void WritePoint(TStream& s, TPoint p) {
  s.WriteI16(static_cast<int16_t>(p.x));
  s.WriteI16(static_cast<int16_t>(p.y));
}
TPoint ReadPoint(TStream& s) {
  // Separate statements fix the order: x is read before y.
  const int x = s.ReadI16();
  const int y = s.ReadI16();
  return TPoint{x, y};
}
}  // namespace

void StoreView(TStream& s, const TView& v) {
  WritePoint(s, v.origin);
  WritePoint(s, v.size);
  WritePoint(s, v.cursor);
  s.WriteU8(v.growMode);
  s.WriteU8(v.dragMode);
  s.WriteU16(v.helpCtx);
  s.WriteU16(v.state);
  s.WriteU16(v.options);
  s.WriteU16(v.eventMask);
}

void LoadView(TStream& s, TView& v) {
  v.origin = ReadPoint(s);
  TPoint size = ReadPoint(s);
  // A negative size in the stream becomes 0; the origin is taken as it stands.
  v.size = TPoint{std::max(0, size.x), std::max(0, size.y)};
  v.cursor = ReadPoint(s);
  v.growMode = s.ReadU8();
  v.dragMode = s.ReadU8();
  v.helpCtx = s.ReadU16();
  v.state = s.ReadU16() & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal);
  v.options = s.ReadU16();
  v.eventMask = s.ReadU16();
}

void StoreStaticText(TStream& s, const TStaticText& v) {
  StoreView(s, v);
  s.WriteStr(v.text);
}

void LoadStaticText(TStream& s, TStaticText& v) {
  LoadView(s, v);
  v.text = s.ReadStr();
}

void StoreListBox(TStream& s, const TListBox& v) {
  StoreView(s, v);
  s.WriteU16(0);
  s.WriteU16(0);
  s.WriteI16(static_cast<int16_t>(v.numCols));
  s.WriteI16(static_cast<int16_t>(v.topItem));
  s.WriteI16(static_cast<int16_t>(v.focused));
  s.WriteI16(static_cast<int16_t>(v.range));
  s.Put(v.List());
}

void LoadListBox(TStream& s, TListBox& v) {
  LoadView(s, v);
  s.ReadU16();
  s.ReadU16();
  // A stored column count of 0 or less becomes 1.
  v.numCols = std::max<int>(1, s.ReadI16());
  const int top = s.ReadI16();
  const int focused = s.ReadI16();
  s.ReadI16();  // the range follows from the list
  std::unique_ptr<TObject> obj = s.Get();
  std::unique_ptr<TCollectionBase> list;
  // Ownership passes to list only when the object is a collection. Anything else stays in obj and
  // is destroyed with it, and the list box gets no list.
  if (auto* c = dynamic_cast<TCollectionBase*>(obj.get())) {
    obj.release();
    list.reset(c);
  }
  v.NewList(std::move(list));
  v.FocusItemNum(focused);
  // Set last, because focusing an item can scroll the list, and the limit needs the range of the
  // new list. With 5 items a stored 9 becomes 4; with none it becomes 0.
  v.topItem = std::clamp(top, 0, std::max(0, v.range - 1));
}

}  // namespace view_stream
