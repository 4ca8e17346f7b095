/*
 * Moves the four program-wide settings blocks between memory and one file image of fixed size.
 * Reading hands each block its slice of the file by a fixed offset and then corrects option words
 * that are out of range. Writing lays the company name and the blocks into a zeroed image and
 * passes it whole to the atomic writer. Both directions find the file through
 * store_hooks::ProgramDir, so that must be set before either runs.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/atomic_file.h"
#include "common/store_hooks.h"
#include "common/write_failure.h"
#include "platform/dos/host_names.h"

namespace {

constexpr int kTextReadingSettings = 5;
constexpr int kTextWritingSettings = 12;

// An option word outside 0..max takes the default.
template <class Block>
void Limit(Block& b, std::uint16_t (Block::*get)() const, void (Block::*set)(std::uint16_t),
           std::uint16_t max, std::uint16_t def) {
  // The words are unsigned, so an upper bound is enough.
  if ((b.*get)() > max) (b.*set)(def);
}

template <class Block>
void TakeBlock(Block& block, const std::string& file, std::size_t offset) {
  // All or nothing: the tax options start at 464 and take 8 bytes, so a file of 471 bytes gives
  // them defaults and one of 472 is taken. Sanitize follows Assign because it judges the words
  // just copied in.
  if (file.size() >= offset + Block::kSize) {
    block.Assign(std::span(reinterpret_cast<const std::uint8_t*>(file.data()) + offset,
                           Block::kSize));
    block.Sanitize();
  } else {
    block.SetDefaults();
  }
}

template <class Block>
void PutBlock(std::array<std::uint8_t, kSettingsFileSize>& out, const Block& block,
              std::size_t offset) {
  // There is no bounds check here: offset plus the block's size must stay within the image. The
  // last block ends exactly there, 472 + 4 = 476.
  for (std::size_t i = 0; i < Block::kSize; ++i) out[offset + i] = block.Bytes()[i];
}

}  // namespace

void TPrintSettingsBlock::SetDefaults() {
  // Must come first, since it would wipe the values set below; it also empties the driver and font
  // names.
  Clear();
  SetStrAt(kFromPageOffset, kNumberTextMax, "1");
  SetStrAt(kToPageOffset, kNumberTextMax, "999");
  SetStrAt(kCopiesTextOffset, kNumberTextMax, "1");
  SetStrAt(kLeftMarginOffset, kNumberTextMax, "8");
  SetPort(0);
  SetFeed(1);
}

void TPrintSettingsBlock::Sanitize() {
  // Port 4 is kept and 5 becomes 0. A feed of 2 becomes 1, not 0. The text fields are left as
  // read.
  Limit(*this, &TPrintSettingsBlock::Port, &TPrintSettingsBlock::SetPort, 4, 0);
  Limit(*this, &TPrintSettingsBlock::Feed, &TPrintSettingsBlock::SetFeed, 1, 1);
}

void TTaxReportOptionsBlock::Sanitize() {
  using B = TTaxReportOptionsBlock;
  Limit(*this, &B::Method, &B::SetMethod, 3, 0);
  Limit(*this, &B::Destination, &B::SetDestination, 2, 0);
  Limit(*this, &B::AddressPosition, &B::SetAddressPosition, 2, 0);
  Limit(*this, &B::IterationOption, &B::SetIterationOption, 1, 0);
}

void TMultiplierListOptionsBlock::Sanitize() {
  using B = TMultiplierListOptionsBlock;
  Limit(*this, &B::ListDestination, &B::SetListDestination, 2, 0);
  Limit(*this, &B::ListOrder, &B::SetListOrder, 1, 0);
}

void ResetSettingsBlocks() {
  PrinterAssignBlock.SetDefaults();
  PrintSettingsBlock.SetDefaults();
  TaxReportOptionsBlock.SetDefaults();
  MultiplierListOptionsBlock.SetDefaults();
}

std::string SettingsFilePath() {
  return dos::FindExisting(store_hooks::ProgramDir, "TARVOPG.CFG");
}

std::string ReadSettings() {
  store_hooks::Status(kTextReadingSettings);
  std::string file;
  if (!atomic_file::ReadFile(SettingsFilePath(), file, kSettingsFileSize)) {
    // Without this, values from an earlier read would survive a failed one.
    ResetSettingsBlocks();
    return {};
  }
  TakeBlock(PrinterAssignBlock, file, kPrinterAssignOffset);
  TakeBlock(PrintSettingsBlock, file, kPrintSettingsOffset);
  TakeBlock(TaxReportOptionsBlock, file, kTaxReportOptionsOffset);
  TakeBlock(MultiplierListOptionsBlock, file, kMultiplierListOptionsOffset);

  if (file.size() < kSettingsNameSize) return {};
  // A length byte, then up to 8 characters. Length 9 would reach byte 9, the first of the printer
  // block, so it yields an empty name.
  const std::size_t len = static_cast<unsigned char>(file[0]);
  return len < kSettingsNameSize ? file.substr(1, len) : std::string();
}

int WriteSettings(std::string_view companyShortName, int* osError) {
  store_hooks::Status(kTextWritingSettings);
  // Starting from zeros keeps the unused name bytes clean: "ACME" leaves bytes 5 to 8 at zero.
  std::array<std::uint8_t, kSettingsFileSize> out{};
  // The length byte stores the cut length, so a name of 10 characters is written as 8 and read
  // back as 8.
  const std::size_t len = std::min(companyShortName.size(), kSettingsNameSize - 1);
  out[0] = static_cast<std::uint8_t>(len);
  for (std::size_t i = 0; i < len; ++i)
    out[1 + i] = static_cast<std::uint8_t>(companyShortName[i]);
  PutBlock(out, PrinterAssignBlock, kPrinterAssignOffset);
  PutBlock(out, PrintSettingsBlock, kPrintSettingsOffset);
  PutBlock(out, TaxReportOptionsBlock, kTaxReportOptionsOffset);
  PutBlock(out, MultiplierListOptionsBlock, kMultiplierListOptionsOffset);
  return atomic_file::WriteFile(SettingsFilePath(), out, osError);
}

bool SaveSettings(std::string_view companyShortName) {
  int osError = 0;
  const int code = WriteSettings(companyShortName, &osError);
  if (code == 0) return true;
  store_hooks::Error(CannotWriteMessage(FileNameForMessage(SettingsFilePath()),
                                        WriteFailureReason(osError, code),
                                        "Die Einstellungen sind nicht gespeichert."));
  return false;
}
