/*
 * Shows the texts of a collection that is either lent through SetData or owned through NewList or
 * the stream. items is the list on show; ownList_ is set only while the list box owns one.
 */
#include "platform/tv/list_box.h"

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
  SetRange(0);
}

TListBox::TListBox(TStream& s) : TListViewer(s) {
  std::unique_ptr<TObject> obj = s.Get();
  if (obj) {
    ownList_.reset(dynamic_cast<TCollectionBase*>(obj.get()));
    if (ownList_)
      obj.release();
    else
      s.Error(stReadError, 0);
  }
  items = ownList_.get();
}

void TListBox::Store(TStream& s) const {
  TListViewer::Store(s);
  s.Put(items);
}

size_t TListBox::DataSize() {
  return TListBoxRec::kSize;
}

void TListBox::GetData(void* rec) {
  TListBoxRec::Set(static_cast<uint8_t*>(rec), items, static_cast<uint16_t>(focused));
}

std::string TListBox::GetText(int item, int maxLen) {
  if (!items) return {};
  std::string s = items->GetText(item);
  if (maxLen >= 0 && static_cast<int>(s.size()) > maxLen) s.resize(maxLen);
  return s;
}

void TListBox::ShowList(TCollectionBase* aList) {
  items = aList;
  SetRange(items ? items->Count() : 0);
  if (range > 0) FocusItem(0);
  DrawView();
}

void TListBox::NewList(std::unique_ptr<TCollectionBase> aList) {
  // The shown list goes only after the new one is in place.
  std::unique_ptr<TCollectionBase> old = std::move(ownList_);
  ownList_ = std::move(aList);
  ShowList(ownList_.get());
}

void TListBox::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  TCollectionBase* list = TListBoxRec::List(p);
  std::unique_ptr<TCollectionBase> old;
  // A record that hands back the own list keeps it owned. Any other list replaces it, and old
  // deletes it on return, when items no longer points there.
  if (list != ownList_.get()) old = std::move(ownList_);
  ShowList(list);
  // Must follow ShowList, which focuses item 0.
  FocusItemNum(TListBoxRec::Selection(p));
  DrawView();
}
