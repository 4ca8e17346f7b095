#include "common/keep_focus_list_box.h"

#include <string>

#include "common/view_stream_form.h"
#include "platform/tv/stream.h"

TKeepFocusListBox::TKeepFocusListBox(TStream& s) : TListBox(TRect(), 1, nullptr) {
  view_stream::LoadListBox(s, *this);
}

void TKeepFocusListBox::Store(TStream& s) const { view_stream::StoreListBox(s, *this); }

void TKeepFocusListBox::NewList(std::unique_ptr<TCollectionBase> aList) {
  const int oldFocused = focused;
  const bool hadList = items != nullptr;
  const std::string oldText = hadList ? GetText(focused, 255) : std::string();
  TListBox::NewList(std::move(aList));
  if (range > 0) {
    int found = -1;
    if (hadList)
      for (int i = 0; i < range && found < 0; ++i)
        if (GetText(i, 255) == oldText) found = i;
    if (found >= 0) FocusItem(found);
    else FocusItem(oldFocused < range ? oldFocused : range - 1);
  }
  DrawView();
}

void RegisterKeepFocusListBox() {
  static const bool done =
      RegisterType(MakeStreamRec<TKeepFocusListBox>(TKeepFocusListBox::kStreamType));
  (void)done;
}
