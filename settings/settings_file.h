// TARVOPG.CFG in the program directory: the short name of the company open
// when it was written, then four blocks of program-wide settings that belong
// to the printing, report and multiplier list code. Until those owners hold
// their blocks themselves, the blocks live here as their bytes, with the
// defaults the owners give them. The file lies below all of its owners and
// below the company store: the short name is handed in and out as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_record.h"

inline constexpr std::size_t kSettingsFileSize = 476;
inline constexpr std::size_t kSettingsNameOffset = 0;
inline constexpr std::size_t kSettingsNameSize = 9;
inline constexpr std::size_t kPrinterAssignOffset = 9;
inline constexpr std::size_t kPrintSettingsOffset = 382;
inline constexpr std::size_t kTaxReportOptionsOffset = 464;
inline constexpr std::size_t kMultiplierListOptionsOffset = 472;

// The nine printer-to-driver bindings and their stamp; default all zero.
class TPrinterAssignBlock : public TFixedRecord<373> {
 public:
  static constexpr int kPrinters = 9;
  static constexpr std::size_t kPrinterSize = 41;
  static constexpr std::size_t kDriverKeyMax = 40;
  static constexpr std::size_t kStampOffset = 369;

  void SetDefaults() { Clear(); }
  void Sanitize() {}  // names and a stamp: every value is valid

  // The driver key bound to printer n (1 to 9); empty for none or another n.
  std::string Printer(int n) const {
    return ValidPrinter(n) ? StrAt(PrinterOffset(n), kDriverKeyMax) : std::string();
  }
  void SetPrinter(int n, std::string_view key) {
    if (ValidPrinter(n)) SetStrAt(PrinterOffset(n), kDriverKeyMax, key);
  }
  // Packed DOS date and time of the last confirmed assignment; 0 = never.
  std::uint32_t Stamp() const { return U32At(kStampOffset); }
  void SetStamp(std::uint32_t v) { SetU32At(kStampOffset, v); }

 private:
  static constexpr bool ValidPrinter(int n) { return n >= 1 && n <= kPrinters; }
  static constexpr std::size_t PrinterOffset(int n) {
    return static_cast<std::size_t>(n - 1) * kPrinterSize;
  }
};

// The print dialog's choices. Default: pages "1" to "999", "1" copy, margin
// "8", port LPT1, automatic feed, no driver, no font.
class TPrintSettingsBlock : public TFixedRecord<82> {
 public:
  static constexpr std::size_t kFromPageOffset = 0;
  static constexpr std::size_t kToPageOffset = 4;
  static constexpr std::size_t kCopiesTextOffset = 8;
  static constexpr std::size_t kLeftMarginOffset = 12;
  static constexpr std::size_t kNumberTextMax = 3;
  static constexpr std::size_t kPortOffset = 16;
  static constexpr std::size_t kFeedOffset = 18;
  static constexpr std::size_t kDriverNameOffset = 20;
  static constexpr std::size_t kDriverNameMax = 40;
  static constexpr std::size_t kFontNameOffset = 61;
  static constexpr std::size_t kFontNameMax = 20;

  TPrintSettingsBlock() { SetDefaults(); }
  void SetDefaults();
  // A port or feed word outside its choices takes its default.
  void Sanitize();

  std::string FromPage() const { return StrAt(kFromPageOffset, kNumberTextMax); }
  std::string ToPage() const { return StrAt(kToPageOffset, kNumberTextMax); }
  std::string CopiesText() const { return StrAt(kCopiesTextOffset, kNumberTextMax); }
  std::string LeftMargin() const { return StrAt(kLeftMarginOffset, kNumberTextMax); }
  std::uint16_t Port() const { return U16At(kPortOffset); }
  std::uint16_t Feed() const { return U16At(kFeedOffset); }
  std::string DriverName() const { return StrAt(kDriverNameOffset, kDriverNameMax); }
  std::string FontName() const { return StrAt(kFontNameOffset, kFontNameMax); }
  void SetPort(std::uint16_t v) { SetU16At(kPortOffset, v); }
  void SetFeed(std::uint16_t v) { SetU16At(kFeedOffset, v); }
};

// Method, destination, address position and iteration option of the tax
// report; default all zero.
class TTaxReportOptionsBlock : public TFixedRecord<8> {
 public:
  std::uint16_t Method() const { return U16At(0); }
  std::uint16_t Destination() const { return U16At(2); }
  std::uint16_t AddressPosition() const { return U16At(4); }
  std::uint16_t IterationOption() const { return U16At(6); }
  void SetMethod(std::uint16_t v) { SetU16At(0, v); }
  void SetDestination(std::uint16_t v) { SetU16At(2, v); }
  void SetAddressPosition(std::uint16_t v) { SetU16At(4, v); }
  void SetIterationOption(std::uint16_t v) { SetU16At(6, v); }
  void SetDefaults() { Clear(); }
  void Sanitize();
};

// Destination and order of the multiplier list; default all zero.
class TMultiplierListOptionsBlock : public TFixedRecord<4> {
 public:
  std::uint16_t ListDestination() const { return U16At(0); }
  std::uint16_t ListOrder() const { return U16At(2); }
  void SetListDestination(std::uint16_t v) { SetU16At(0, v); }
  void SetListOrder(std::uint16_t v) { SetU16At(2, v); }
  void SetDefaults() { Clear(); }
  void Sanitize();
};

// The blocks as held for the whole run.
inline TPrinterAssignBlock PrinterAssignBlock;
inline TPrintSettingsBlock PrintSettingsBlock;
inline TTaxReportOptionsBlock TaxReportOptionsBlock;
inline TMultiplierListOptionsBlock MultiplierListOptionsBlock;

// Sets the four blocks to their defaults.
void ResetSettingsBlocks();

// The path of TARVOPG.CFG, found whatever its letter case on disk.
std::string SettingsFilePath();

// Reads the settings file. Missing or unreadable: the blocks get their
// defaults. A short file: the blocks it holds completely are taken, the
// others get their defaults. An option word outside its choices (a method
// of 7, a port of 9) is replaced by its block's default, the rest of the
// file kept; the next write stores the replacement. Returns the short name stored in front of the
// blocks, as it stands there (empty when the file holds none, or a length
// beyond the field's 8 bytes); whether it names a company is for the
// company store to judge.
std::string ReadSettings();

// Writes the 476 bytes atomically, with companyShortName (cut to 8 bytes)
// in front of the blocks. Returns 0 or the DOS error code; osError, when
// given, gets the system's error number.
int WriteSettings(std::string_view companyShortName, int* osError = nullptr);

// WriteSettings for the program: a file that cannot be written is named to
// the user with the reason. False then.
bool SaveSettings(std::string_view companyShortName);
