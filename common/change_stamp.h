// The "Letzte Änderung" field: shows a packed DOS date and time, and
// stamps the dialog's record with the present moment whenever the dialog's
// data is taken, that is, whenever the dialog is confirmed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/static_text.h"

class TGroup;

class TChangeStamp : public TStaticText {
 public:
  explicit TChangeStamp(const TRect& bounds);

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;

  // "DD.MM.YY  hh:mm"; "--.--.--  --:--" for 0 (nothing recorded yet).
  static std::string StampText(uint32_t packed);

  uint32_t stamp = 0;
};

// Puts the stamp and its label into the bottom right corner of a dialog of
// the given size; the stamp's record slot follows those of the controls
// inserted before.
TChangeStamp* InsertChangeStamp(int width, int height, TGroup& dialog);
