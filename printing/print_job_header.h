// The head of every print job: the port it goes to, the copies still to
// start, the paper feed and the title the running-jobs window shows. A print
// job is a memory stream that begins with this header as an object (its
// type number and the 31 bytes) and goes on with the bytes for the printer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/fixed_record.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

// The 31 bytes, words little-endian.
class TJobHeaderRec : public TFixedRecord<31> {
 public:
  static constexpr std::size_t kPortIndexOffset = 0;
  static constexpr std::size_t kCopiesOffset = 2;
  static constexpr std::size_t kPaperFeedOffset = 4;
  static constexpr std::size_t kTitleOffset = 6;
  static constexpr std::size_t kTitleMax = 24;

  // 0 LPT1, 1 LPT2, 2 LPT3, 3 COM1, 4 COM2.
  uint16_t PortIndex() const { return U16At(kPortIndexOffset); }
  // The copies still to be started.
  uint16_t Copies() const { return U16At(kCopiesOffset); }
  // 0 manual, 1 automatic; carried along, nothing acts on it.
  uint16_t PaperFeed() const { return U16At(kPaperFeedOffset); }
  std::string Title() const { return StrAt(kTitleOffset, kTitleMax); }

  void SetPortIndex(uint16_t v) { SetU16At(kPortIndexOffset, v); }
  void SetCopies(uint16_t v) { SetU16At(kCopiesOffset, v); }
  void SetPaperFeed(uint16_t v) { SetU16At(kPaperFeedOffset, v); }
  void SetTitle(std::string_view t) { SetStrAt(kTitleOffset, kTitleMax, t); }
};

class TPrintJobHeader : public TObject {
 public:
  static constexpr uint16_t kStreamType = 1006;

  TPrintJobHeader() = default;
  explicit TPrintJobHeader(const TJobHeaderRec& rec) : Rec(rec) {}
  explicit TPrintJobHeader(TStream& s);
  void Store(TStream& s) const;

  TJobHeaderRec Rec;
};

// Type number and record: where the print data of a job begins.
inline constexpr int32_t kJobHeaderSize = 33;

// Registers 1006; repeated calls do nothing.
void RegisterPrintJobHeader();

// A new print job with the header put at its start, positioned behind it;
// nil when the memory stream could not be made or has failed.
std::unique_ptr<TMemoryStream> NewPrintJob(const TJobHeaderRec& header);
