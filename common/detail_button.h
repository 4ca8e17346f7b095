// The small button right of a value text (a half block, a down arrow, a
// half block) that opens a detail dialog or a picker: by a click on it, or
// by Down while its linked view has the focus. Each use is a descendant
// that implements OpenDetail and, where it carries a data block, DataSize,
// GetData and SetData.
#pragma once

#include "platform/tv/view.h"

class TDetailButton : public TView {
 public:
  TDetailButton(const TRect& bounds, TView* aLink);

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void OpenDetail() = 0;

  TView* link;  // not owned: a sibling in the same dialog
};
