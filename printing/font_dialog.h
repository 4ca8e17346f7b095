// The font chooser of the print dialog: picks one font of a driver. Its data
// record is that of its list box.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

inline constexpr uint16_t hcFontDialog = 62004;

class TFontDialog : public TDialog {
 public:
  TFontDialog();
};
