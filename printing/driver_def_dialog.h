// "Drucker-Definitionen": edits one TDriverRec. For an existing definition
// the name is shown but cannot be changed, since it is the key it is stored
// under. Stream type 1501.
#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

class TStream;

inline constexpr uint16_t hcDriverDefDialog = 62000;

class TDriverDefDialog : public TDialog {
 public:
  static constexpr uint16_t kStreamType = 1501;

  explicit TDriverDefDialog(bool editable);
  explicit TDriverDefDialog(TStream& s) : TDialog(s) {}
};

// Registers 1503 and 1501; repeated calls do nothing.
void RegisterDriverTypes();
