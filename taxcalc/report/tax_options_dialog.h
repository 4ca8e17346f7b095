// The options of the tax report: the method of treating the trade tax as a
// business expense, the destination, where the company's address goes, and
// the iteration option, which is offered only with the exact method (its
// value is kept while it is not offered). Data record: the 8-byte options
// block, one word per cluster.
#pragma once

#include "platform/tv/dialog.h"

class TRadioButtons;

class TTaxOptionsDialog : public TDialog {
 public:
  TTaxOptionsDialog();
  void HandleEvent(TEvent& event) override;

  TRadioButtons* IterationButtons = nullptr;
};
