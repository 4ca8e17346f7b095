/*
 * Shows a text formatted from numbers in a data record or from a list given to SetParams. Both
 * setters redraw, and GetText formats anew on each call, so no finished text is kept that could go
 * stale. The size of the record follows from paramCount alone.
 */
#include "platform/tv/param_text.h"

#include "platform/tv/stream.h"

TParamText::TParamText(const TRect& bounds, std::string aText, int aParamCount)
    : TStaticText(bounds, std::move(aText)), paramCount(aParamCount) {}

TParamText::TParamText(TStream& s) : TStaticText(s), paramCount(s.ReadI16()) {
  // The count sizes the data record; a negative one is damage.
  if (paramCount < 0) {
    paramCount = 0;
    s.Error(stReadError, 0);
  }
}

void TParamText::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WriteI16(static_cast<int16_t>(paramCount));
}

size_t TParamText::DataSize() {
  return static_cast<size_t>(paramCount) * kParamSlotSize;
}

void TParamText::GetText(std::string& s) {
  s = FormatStr(text, params);
}

void TParamText::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  // Parameters beyond the record's slots (texts set by SetParams) stay.
  if (params.size() < static_cast<size_t>(paramCount)) params.resize(paramCount, TFormatParam(0));
  for (int i = 0; i < paramCount; ++i, p += kParamSlotSize) {
    // Lowest byte first, whatever the host's byte order or the record's alignment: FE FF FF FF
    // gives -2.
    uint32_t v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    params[i] = TFormatParam(static_cast<int32_t>(v));
  }
  DrawView();
}

void TParamText::SetParams(std::vector<TFormatParam> aParams) {
  params = std::move(aParams);
  DrawView();
}
