/*
 * Holds a focusable text within maxLen bytes and exchanges it with a record slot made of a length
 * byte and maxLen text bytes. SaneMaxLen keeps the limit between 0 and 255, which is what lets the
 * length fit that one byte. SetData and SetText redraw after the change; the constructors only set
 * fields.
 */
#include "common/value_text.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/stream.h"

namespace {
const TPalette cpValueText = TPaletteOf("\x11");

// A stored -1 becomes 0 and a stored 768 becomes 255.
int16_t SaneMaxLen(int v) { return static_cast<int16_t>(std::clamp(v, 0, 255)); }
}  // namespace

TValueText::TValueText(const TRect& bounds, std::string aText, int16_t aMaxLen)
    : TStaticText(bounds, std::move(aText)), maxLen(SaneMaxLen(aMaxLen)) {
  if (static_cast<int>(text.size()) > maxLen) text.resize(maxLen);
  // These flags belong to the stored options, so the stream constructor does not set them again.
  options |= ofSelectable | ofFirstClick | ofVersion20;
}

TValueText::TValueText(TStream& s) : TStaticText(s), maxLen(SaneMaxLen(s.ReadI16())) {
  // A damaged length must not make a record slot that the text overflows.
  if (static_cast<int>(text.size()) > maxLen) text.resize(maxLen);
}

void TValueText::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WriteI16(maxLen);
}

size_t TValueText::DataSize() { return static_cast<size_t>(maxLen) + 1; }

void TValueText::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  // Clearing the whole slot first leaves no bytes of an earlier, longer text behind the new one.
  std::memset(p, 0, DataSize());
  const size_t n = std::min(text.size(), static_cast<size_t>(maxLen));
  p[0] = static_cast<uint8_t>(n);
  std::memcpy(p + 1, text.data(), n);
}

void TValueText::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  // The length byte comes from the record and may exceed the slot, so it is limited before any
  // text is copied.
  const size_t n = std::min<size_t>(p[0], static_cast<size_t>(maxLen));
  text.assign(reinterpret_cast<const char*>(p + 1), n);
  DrawView();
}

void TValueText::SetText(std::string aText) {
  text = std::move(aText);
  if (static_cast<int>(text.size()) > maxLen) text.resize(maxLen);
  DrawView();
}

const TPalette& TValueText::GetPalette() const { return cpValueText; }

void TValueText::GetText(std::string& s) { s = text.empty() ? std::string() : " " + text; }

void RegisterValueText() {
  // The static is initialised once, so only the first call reaches RegisterType.
  static const bool done = RegisterType(MakeStreamRec<TValueText>(TValueText::kStreamType));
  (void)done;
}
