/*
 * Turns the text fields of the print settings into the numbers a report prints with, and streams
 * their record as raw bytes.
 */
#include "printing/print_settings.h"

#include <algorithm>
#include <climits>

#include "common/number_helpers.h"

TPrintSettings::TPrintSettings(TStream& s) { s.Read(Rec.Bytes().data(), TPrintSettingsRec::kSize); }

void TPrintSettings::Store(TStream& s) const {
  s.Write(Rec.Bytes().data(), TPrintSettingsRec::kSize);
}

void RegisterPrintSettings() {
  // The static's initialiser runs once, so later calls skip RegisterType.
  static const bool done = RegisterType(MakeStreamRec<TPrintSettings>(TPrintSettings::kStreamType));
  (void)done;
}

uint16_t PrintCopies(const TPrintSettingsRec& rec) {
  const std::string text = rec.CopiesText();
  if (text.empty()) return 1;
  // Clamping before the cast keeps it from wrapping: -1 becomes 0, not 65535.
  return static_cast<uint16_t>(std::clamp<int32_t>(StrToLong(text), 0, UINT16_MAX));
}

int32_t PrintFromPage(const TPrintSettingsRec& rec) { return StrToLongOrNone(rec.FromPage()); }

int32_t PrintToPage(const TPrintSettingsRec& rec) {
  const std::string text = rec.ToPage();
  return text.empty() ? INT32_MAX : StrToLong(text);
}

int32_t PrintLeftMargin(const TPrintSettingsRec& rec) {
  // The -1 of an empty field becomes 0 here.
  return std::max<int32_t>(0, StrToLongOrNone(rec.LeftMargin()));
}
