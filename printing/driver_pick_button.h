// The button of one printer row: the driver list, where definitions can
// also be created, changed and deleted; "~O~k" binds the printer to the
// focused definition.
#pragma once

#include "common/detail_button.h"

class TValueText;

class TDriverPickButton : public TDetailButton {
 public:
  TDriverPickButton(const TRect& bounds, TValueText* aLink);

  void OpenDetail() override;
};
