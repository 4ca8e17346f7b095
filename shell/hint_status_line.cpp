/*
 * Answers the status line's request for a hint by looking up the help context in a list loaded at
 * construction, then appending a freshly queried memory figure. Without a list, or without a
 * memory callback, the text shrinks to blanks or zero instead of failing.
 */
#include "shell/hint_status_line.h"

#include "common/number_helpers.h"
#include "common/real.h"
#include "common/real_to_str.h"
#include "common/stream_error.h"
#include "platform/tv/program.h"

std::string FreeMemoryText(uint32_t freeBytes) {
  // Widening to 64 bits keeps counts from 2147483648 up positive.
  return " (" + FormatAmount(RealToStr(Real(static_cast<int64_t>(freeBytes)), 0), 0, 6) +
         "Byte frei)";
}

THintStatusLine::THintStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs,
                                 const std::string& hintFile)
    : TStatusLine(bounds, std::move(aDefs)) {
  // Set before opening, so that an error in opening or loading is reported under this name.
  StreamFileName = "HINT.RES";
  auto stream = std::make_unique<TBufStream>(hintFile, stOpenRead, 1024);
  if (stream->Status == stOk) {
    hintFile_ = std::make_unique<TResourceFile>(std::move(stream));
    HintList = hintFile_->GetAs<TStringList>("HINTSTRINGS");
  }
  StreamFileName.clear();
}

std::string THintStatusLine::Hint(uint16_t aHelpCtx) {
  std::string h = HintList ? HintList->Get(aHelpCtx) : std::string();
  return h + FreeMemoryText(TProgram::freeMemory ? TProgram::freeMemory() : 0);
}

void THintStatusLine::ForceUpdate() {
  // The complement differs from the context last shown, so Update sees a change; 5 becomes 65530.
  helpCtx = static_cast<uint16_t>(~helpCtx);
  Update();
}

void RegisterHintStatusLine() {
  static const bool done =
      RegisterType(MakeStreamRec<THintStatusLine>(kHintStatusLineTypeId));
  (void)done;
}

void ShowStatusMessage(const std::string& text) {
  TStatusLine* line = TProgram::statusLine;
  if (!line) return;
  line->WriteChar(0, 0, ' ', 1, line->size.x);
  line->WriteStr(0, 0, text, 1);
  if (TProgram::application) TProgram::application->Flush();
}
