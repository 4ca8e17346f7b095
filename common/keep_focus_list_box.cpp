#include "common/keep_focus_list_box.h"

#include <algorithm>
#include <string>

#include "platform/tv/stream.h"

TKeepFocusListBox::TKeepFocusListBox(TStream& s) : TListBox(s) {
  // The list read decides how many items there are; a range, focus or top
  // item that disagrees with it would point past the list.
  const int top = topItem;
  const int stored = focused;
  focused = 0;
  topItem = 0;
  SetRange(items ? items->Count() : 0);
  FocusItemNum(stored);
  topItem = std::clamp(top, 0, std::max(0, range - 1));
}

void TKeepFocusListBox::Store(TStream& s) const { TListBox::Store(s); }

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
