// The caption of a control: its hot key and a click focus the linked view,
// and it is highlighted while that view has the focus.
#pragma once

#include <string>

#include "platform/tv/static_text.h"

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string aText, TView* aLink);
  // Stream form: the static text's, then the linked view as a link to a
  // sibling. The highlight is not stored.
  explicit TLabel(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* link;  // not owned: a sibling in the same group
  bool light = false;

 private:
  void FocusLink(TEvent& event);
};
