// "Firmenstammdaten": short name, four name and address lines, the
// municipality picked from the multiplier file, the half-rate box, the
// allowance class and the change stamp. Its record is a TCompanyMasterRec.
#pragma once

#include "platform/tv/dialog.h"

class TInputLine;

class TCompanyMasterDialog : public TDialog {
 public:
  TCompanyMasterDialog();

  // A record with a short name shows it read-only; without one the short
  // name line can be typed in and has the focus.
  void SetData(void* rec) override;

  TInputLine* ShortNameLine = nullptr;
};
