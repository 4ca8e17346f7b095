#include "platform/tv/desk_top.h"

#include "platform/tv/background.h"

TDeskTop::TDeskTop() { growMode = gfGrowHiX | gfGrowHiY; }

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = Insert(std::make_unique<TBackground>(GetExtent(), '\xB0'));
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) SelectNext(false);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && current) current->PutInFrontOf(background);
      break;
    default:
      return;
  }
  ClearEvent(event);
}
