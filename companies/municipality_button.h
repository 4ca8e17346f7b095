// The picker button beside the municipality field of the master data
// dialog: it opens the multiplier list at the municipality that best matches
// the town line being edited, and puts the chosen key into the field.
#pragma once

#include "common/detail_button.h"

class TInputLine;
class TValueText;

class TMunicipalityButton : public TDetailButton {
 public:
  TMunicipalityButton(const TRect& bounds, TValueText* aLink, TInputLine* aSearchLine);

  void OpenDetail() override;

  TInputLine* SearchLine;  // not owned: the Line4 input line of the same dialog
};
