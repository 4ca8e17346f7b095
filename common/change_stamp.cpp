/*
 * Carries a packed date and time between a dialog record and a text field, as four bytes, lowest
 * first. SetData loads the record and redraws the text. GetData discards the loaded value and
 * writes the present moment, without refreshing the text.
 */
#include "common/change_stamp.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/text_helpers.h"
#include "platform/dos/file_time.h"
#include "platform/tv/group.h"
#include "platform/tv/label.h"

TChangeStamp::TChangeStamp(const TRect& bounds) : TStaticText(bounds, std::string()) {
  options |= ofVersion20;
}

size_t TChangeStamp::DataSize() { return 4; }

void TChangeStamp::GetData(void* rec) {
  stamp = PackedNow();
  auto* p = static_cast<uint8_t*>(rec);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(stamp >> (8 * i));
}

void TChangeStamp::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  // The top byte is widened first: from 2044 on it is 128 or more, and shifting it as an int would
  // reach the sign bit.
  stamp = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  text = StampText(stamp);
  DrawView();
}

std::string TChangeStamp::StampText(uint32_t packed) {
  if (packed == 0) return "--.--.--  --:--";
  const dos::DateTime t = dos::UnpackTime(packed);
  const std::string year = std::to_string(t.year);
  return TwoDigits(t.day) + "." + TwoDigits(t.month) + "." + year.substr(2, 2) + "  " +
         TwoDigits(t.hour) + ":" + TwoDigits(t.min);
}

TChangeStamp* InsertChangeStamp(int width, int height, TGroup& dialog) {
  // A 40 x 9 dialog gives (22, 6, 37, 7): 15 columns, exactly the length of the text.
  auto* stamp = dialog.Insert(
      std::make_unique<TChangeStamp>(TRect(width - 18, height - 3, width - 3, height - 2)));
  dialog.Insert(std::make_unique<TLabel>(TRect(width - 19, height - 4, width - 3, height - 3),
                                         "Letzte Änderung"_cp, stamp));
  return stamp;
}
