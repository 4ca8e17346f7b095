/*
 * Reads and writes a driver definition as a stream object and turns its typed sequences into
 * printer bytes. ControlBytes does the conversion; FontSequence picks the sequence to convert for
 * a font name, and PrintPrologue and PrintEpilogue give the bytes that go before and after a
 * report.
 */
#include "printing/printer_driver.h"

#include "common/cp_literal.h"

const std::string kNlqFontName = "Schönschrift"_cp;

// Reads in the order Store writes; a field moved in one of them has to move in the other, or what
// follows is read from the wrong place.
TPrinterDriver::TPrinterDriver(TStream& s) {
  Rec.SetWidth(s.ReadStr(TDriverRec::kWidthMax));
  Rec.SetCharSet(s.ReadU8());
  for (int i = 0; i < kDriverSequenceCount; ++i) {
    const auto which = static_cast<TDriverSequence>(i);
    Rec.SetSequence(which, s.ReadStr(TDriverRec::kSequenceMax));
  }
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot) {
    Rec.SetFontSequenceText(slot, s.ReadStr(TDriverRec::kSequenceMax));
    Rec.SetFontName(slot, s.ReadStr(TDriverRec::kFontNameMax));
  }
}

void TPrinterDriver::Store(TStream& s) const {
  s.WriteStr(Rec.Width());
  // One byte on the stream, so a CharSet above 255 would lose its high byte.
  s.WriteU8(static_cast<uint8_t>(Rec.CharSet()));
  for (int i = 0; i < kDriverSequenceCount; ++i)
    s.WriteStr(Rec.Sequence(static_cast<TDriverSequence>(i)));
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot) {
    s.WriteStr(Rec.FontSequenceText(slot));
    s.WriteStr(Rec.FontName(slot));
  }
}

void RegisterPrinterDriver() {
  static const bool registered = [] {
    RegisterType(MakeStreamRec<TPrinterDriver>(TPrinterDriver::kStreamType));
    return true;
  }();
  (void)registered;
}

std::string ControlBytes(std::string_view text) {
  std::string bytes;
  std::size_t i = 0;
  const auto isDigit = [&](std::size_t k) { return text[k] >= '0' && text[k] <= '9'; };
  while (i < text.size()) {
    std::size_t digits = 0;
    unsigned value = 0;
    // Digits past the fourth are counted but not added, so the value cannot overflow: in "99999
    // 27" it stops at 9999, the count of 5 rejects it, and 27 gives 1B.
    for (; i < text.size() && isDigit(i); ++i, ++digits)
      if (digits < 4) value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (digits >= 1 && digits <= 4 && value <= 255 && bytes.size() < 255)
      bytes += static_cast<char>(value);
    while (i < text.size() && !isDigit(i)) ++i;
  }
  return bytes;
}

std::string FontSequence(const TPrinterDriver& driver, std::string_view fontName) {
  if (fontName == kDraftFontName) return ControlBytes(driver.Rec.NlqOff());
  if (fontName == kNlqFontName) return ControlBytes(driver.Rec.NlqOn());
  std::string bytes;
  // With no break, a later slot overwrites an earlier match; an empty name matches unnamed slots.
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot)
    if (driver.Rec.FontName(slot) == fontName)
      bytes = ControlBytes(driver.Rec.FontSequenceText(slot));
  return bytes;
}

std::string PrintPrologue(const TPrinterDriver* driver, std::string_view fontName) {
  if (!driver) return "\r";
  const TDriverRec& r = driver->Rec;
  std::string bytes = ControlBytes(r.InitSequence());
  // Any name other than the draft font turns letter quality on, even an unknown one. For the two
  // letter-quality names FontSequence then adds the same bytes again.
  bytes += ControlBytes(fontName == kDraftFontName ? r.NlqOff() : r.NlqOn());
  bytes += FontSequence(*driver, fontName);
  bytes += '\r';
  return bytes;
}

std::string PrintEpilogue(const TPrinterDriver* driver) {
  return driver ? ControlBytes(driver->Rec.ExitSequence()) : std::string();
}
