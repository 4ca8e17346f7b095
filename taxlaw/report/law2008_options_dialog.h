// The options of the report under the law from 2008: the destination and
// where the company's address goes. It has no method and no iteration: the
// trade tax is no business expense any more. Data record: two words, the
// destination first.
#pragma once

#include "platform/tv/dialog.h"

class TLaw2008OptionsDialog : public TDialog {
 public:
  TLaw2008OptionsDialog();
};
