// A printer driver definition: the control sequences of one printer model
// as the user typed them (decimal byte values, see ControlBytes), and the
// operations that turn them into the bytes around a printed report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/fixed_record.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

// The sixteen sequences between CharSet and the fonts, in record order.
enum TDriverSequence : int {
  dsInit,
  dsExit,
  dsBoldOn,
  dsBoldOff,
  dsUnderlineOn,
  dsUnderlineOff,
  dsWideOn,
  dsWideOff,
  dsItalicOn,
  dsItalicOff,
  dsCondensedOn,
  dsCondensedOff,
  dsNlqOn,
  dsNlqOff,
  dsPica,
  dsElite,
  kDriverSequenceCount
};

// The definition as the definitions dialog edits it, field for field in its
// control order: Name, Width, CharSet, the sixteen sequences, then ten font
// slots of Sequence and FontName. A new record is all zero: every string
// empty, CharSet 0.
class TDriverRec : public TFixedRecord<1583> {
 public:
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kNameMax = 40;
  static constexpr std::size_t kWidthOffset = 41;
  static constexpr std::size_t kWidthMax = 3;
  static constexpr std::size_t kCharSetOffset = 45;
  static constexpr std::size_t kSequencesOffset = 47;
  static constexpr std::size_t kSequenceMax = 50;
  static constexpr std::size_t kFontsOffset = kSequencesOffset + kDriverSequenceCount * 51;
  static constexpr std::size_t kFontNameMax = 20;
  static constexpr std::size_t kFontSlotSize = 51 + 21;
  static constexpr int kFontSlots = 10;

  std::string Name() const { return StrAt(kNameOffset, kNameMax); }
  void SetName(std::string_view s) { SetStrAt(kNameOffset, kNameMax, s); }
  std::string Width() const { return StrAt(kWidthOffset, kWidthMax); }
  void SetWidth(std::string_view s) { SetStrAt(kWidthOffset, kWidthMax, s); }
  // 0 "IBM-Grafik", 1 "7-Bit-ASCII"; kept with the definition, nothing acts on it.
  std::uint16_t CharSet() const { return U16At(kCharSetOffset); }
  void SetCharSet(std::uint16_t v) { SetU16At(kCharSetOffset, v); }

  std::string Sequence(TDriverSequence which) const {
    return StrAt(SequenceOffset(which), kSequenceMax);
  }
  void SetSequence(TDriverSequence which, std::string_view s) {
    SetStrAt(SequenceOffset(which), kSequenceMax, s);
  }
  std::string InitSequence() const { return Sequence(dsInit); }
  std::string ExitSequence() const { return Sequence(dsExit); }
  std::string NlqOn() const { return Sequence(dsNlqOn); }
  std::string NlqOff() const { return Sequence(dsNlqOff); }

  // Font slots are counted 1 to 10; others read empty and are not written.
  std::string FontSequenceText(int slot) const {
    return ValidSlot(slot) ? StrAt(SlotOffset(slot), kSequenceMax) : std::string();
  }
  void SetFontSequenceText(int slot, std::string_view s) {
    if (ValidSlot(slot)) SetStrAt(SlotOffset(slot), kSequenceMax, s);
  }
  std::string FontName(int slot) const {
    return ValidSlot(slot) ? StrAt(SlotOffset(slot) + 51, kFontNameMax) : std::string();
  }
  void SetFontName(int slot, std::string_view s) {
    if (ValidSlot(slot)) SetStrAt(SlotOffset(slot) + 51, kFontNameMax, s);
  }

 private:
  static constexpr std::size_t SequenceOffset(TDriverSequence which) {
    return kSequencesOffset + static_cast<std::size_t>(which) * 51;
  }
  static constexpr bool ValidSlot(int slot) { return slot >= 1 && slot <= kFontSlots; }
  static constexpr std::size_t SlotOffset(int slot) {
    return kFontsOffset + static_cast<std::size_t>(slot - 1) * kFontSlotSize;
  }
};
static_assert(TDriverRec::kFontsOffset + 10 * TDriverRec::kFontSlotSize == TDriverRec::kSize);

// Stream type 1503. Its stream form is every field but the name as a counted
// string (CharSet as one byte): the name is the key it is stored under, so a
// loaded definition has an empty Name until its loader puts the key there.
class TPrinterDriver : public TObject {
 public:
  static constexpr std::uint16_t kStreamType = 1503;

  TPrinterDriver() = default;
  explicit TPrinterDriver(const TDriverRec& rec) : Rec(rec) {}
  explicit TPrinterDriver(TStream& s);
  void Store(TStream& s) const;

  TDriverRec Rec;
};

// Registers 1503; repeated calls do nothing.
void RegisterPrinterDriver();

// The font names that stand for letter quality off and on rather than a slot.
inline constexpr std::string_view kDraftFontName = "Schnellschrift/Draft";
extern const std::string kNlqFontName;  // "Schönschrift" in code page 437

// The typed notation of a control sequence: decimal byte values separated by
// anything that is not a digit. A value above 255 or a run of five or more
// digits gives no byte.
std::string ControlBytes(std::string_view text);
// The bytes that select a font on the driver; the last slot of that name
// wins, an unknown name gives nothing.
std::string FontSequence(const TPrinterDriver& driver, std::string_view fontName);
// The bytes before the first report line and after the last page of a
// printed report. Without a driver the prologue is a single CR and the
// epilogue empty.
std::string PrintPrologue(const TPrinterDriver* driver, std::string_view fontName);
std::string PrintEpilogue(const TPrinterDriver* driver);
