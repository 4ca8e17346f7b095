// Arbitrary bytes as TARVOPG.RES and HINT.RES, loaded from a file as the
// program loads them (the stream error report is off here, so that a read
// error ends in a status rather than the program): every text and hint the
// lists name must come back, long or empty, without reading astray.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/stream_error.h"
#include "platform/dos/fuzz_program_dir.h"
#include "shell/hint_status_line.h"
#include "shell/text_table.h"

namespace {

template <class Get>
void EveryKey(const TStringList& list, Get get) {
  for (const TStrIndexRec& e : list.Index()) {
    get(e.Key);
    get(static_cast<uint16_t>(e.Key + e.Count - 1));
    get(static_cast<uint16_t>(e.Key + e.Count));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 16384) return 0;  // the real files are 1-4 KB
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dir.Clear();
  const TStreamErrorsOff off;

  const std::string table = dir.Write("TARVOPG.RES", bytes);
  OpenTextTable(table);
  if (TextTable) EveryKey(*TextTable, [](uint16_t key) { Text(key); });
  CloseTextTable();

  const std::string hints = dir.Write("HINT.RES", bytes);
  THintStatusLine line(TRect(0, 24, 80, 25), NewStatusDef(0, 0xFFFF, nullptr), hints);
  if (line.HintList) EveryKey(*line.HintList, [&](uint16_t key) { line.Hint(key); });
  return 0;
}
