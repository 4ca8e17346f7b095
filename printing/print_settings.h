// The print dialog's choices, kept for the whole run and stored as the
// 82-byte print block of TARVOPG.CFG: pages from and to, copies, left
// margin (each up to 3 digits), port, paper feed, driver key and font.
//
// The block lives with the settings file, which reads and writes it; this
// is the printing code's view of it. The conversions below are the ones
// every printed report uses.
#pragma once

#include <cstdint>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "settings/settings_file.h"

// Offsets, sizes and defaults are those of the settings file's print block.
using TPrintSettingsRec = TPrintSettingsBlock;

// The program-wide instance; the print dialog changes it only on "~O~k".
inline TPrintSettingsRec& PrintSettings = PrintSettingsBlock;

// The print options object of the stream system: one record, its stream
// form exactly the 82 bytes. A new one holds the defaults.
class TPrintSettings : public TObject {
 public:
  static constexpr uint16_t kStreamType = 1005;

  TPrintSettings() = default;
  explicit TPrintSettings(TStream& s);
  void Store(TStream& s) const;

  TPrintSettingsRec Rec;
};

// Registers 1005; repeated calls do nothing.
void RegisterPrintSettings();

// The copies of a job: an empty field counts as one copy, 0 prints nothing.
uint16_t PrintCopies(const TPrintSettingsRec& rec);
// The first page to print; an empty field sets no lower limit (-1).
int32_t PrintFromPage(const TPrintSettingsRec& rec);
// The last page to print; an empty field sets no upper limit.
int32_t PrintToPage(const TPrintSettingsRec& rec);
// Blanks before every printed line; an empty field gives none.
int32_t PrintLeftMargin(const TPrintSettingsRec& rec);
