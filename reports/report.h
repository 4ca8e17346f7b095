// The line-and-page engine of both reports. A report is built completely,
// in one go, into a memory buffer; the buffer is then shown in a report
// window, handed to the print spooler, or copied to a text file. The lines
// are laid out for the destination:
//   screen  - every line a record of exactly Width characters, so that a
//             view can seek to any line;
//   file    - every line followed by CR LF;
//   printer - the left margin, the line and CR LF; lines outside the page
//             range are dropped, the driver's prologue and epilogue go
//             around the body.
// Pages are PageLength lines; a line added with AddLine(text, keep) starts a
// new page first when it and the keep lines after it would pass BodyLimit.
//
// A concrete report derives from TReport, overrides Body (and BeginPage or
// EndPage for a header or footer) and builds itself with Build:
//
//   std::unique_ptr<TMyReport> TMyReport::Init(uint8_t destination) {
//     auto report = std::make_unique<TMyReport>(destination);
//     if (!report->Build(title, 72)) return nullptr;  // out of memory
//     return report;
//   }
//
// Its stream constructor reads the form through TReport(TStream&) and is
// registered with MakeReportStreamRec, which builds the report again for the
// screen from the data loaded at that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"

class TPrinterDriver;

inline constexpr uint16_t kReportTypeId = 1310;

// Report destinations.
inline constexpr uint8_t rdScreen = 0;
inline constexpr uint8_t rdPrinter = 1;
inline constexpr uint8_t rdFile = 2;

// Longest composed line; the line end of the file and printer forms comes
// on top of it.
inline constexpr std::size_t kMaxReportLine = 255;

class TReport : public TObject {
 public:
  // Init: Width 80, PageLength 73, BodyLimit 63, the buffer made (nil when
  // it cannot be), for the printer the driver of the print settings. The
  // report is not built yet.
  explicit TReport(uint8_t aDestination);
  // Load: the stream form, then Destination screen and a new buffer. The
  // caller builds it (Run); MakeReportStreamRec does so.
  explicit TReport(TStream& s);
  ~TReport() override;
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  // Title, Width, PageLength, BodyLimit, LineCount.
  void Store(TStream& s) const;

  // The constructor steps shared by the concrete reports: the title, the
  // width, for the printer the print job header put first into the buffer,
  // then Run. False when the buffer could not be made or could not grow: the
  // report is then useless and the caller drops it.
  bool Build(std::string aTitle, uint8_t aWidth);

  // Page handling; a concrete report may write a footer or a header around
  // the base behaviour.
  virtual void EndPage();
  virtual void BeginPage();
  // The lines of the report, emitted with AddLine. Nothing in the base.
  virtual void Body() {}

  void AddLine(std::string_view text, uint8_t keep);
  // A line without page handling; headers and footers use it.
  void PutLine(std::string_view text);
  // Empty lines until n lines are on the page.
  void FillPage(uint8_t n);
  // Builds the whole report into the buffer. The buffer's own failures are
  // kept in its status (stream-error reporting is off meanwhile); False when
  // there is no buffer or it has failed.
  bool Run();

  // The screen form: positions the buffer at record n.
  void SeekLine(int n);
  // The next record, exactly Width characters.
  std::string ReadLine();

  // Whether the buffer exists and has not failed.
  bool BufferSound() const;

  std::unique_ptr<TMemoryStream> Buffer;
  std::string Title;
  uint8_t Destination = rdScreen;
  uint8_t Width = 80;
  uint8_t PageLength = 73;
  uint8_t BodyLimit = 63;
  uint8_t LineOnPage = 0;
  uint16_t LineCount = 0;
  uint16_t PageNumber = 0;
  bool PagePending = false;
  bool PageOpen = false;
  std::unique_ptr<TPrinterDriver> Driver;

  // Makes the buffer of every new or loaded report; NewMemoryStream unless a
  // test or a benchmark puts in a stream of its own.
  static std::unique_ptr<TMemoryStream> (*NewBuffer)();

 private:
  void OpenBuffer();
  void PutPrintJobHeader();
  void Append(std::string_view bytes);
};

// Registers the concrete report T (stream constructor T(TStream&), Store
// from TReport) so that reading it builds it again for the screen. A report
// that cannot be built comes back as nil.
template <class T>
TStreamRec MakeReportStreamRec(uint16_t id) {
  TStreamRec rec = MakeStreamRec<T>(id);
  rec.Load = [](TStream& s) -> std::unique_ptr<TObject> {
    auto report = std::make_unique<T>(s);
    if (!report->Run()) return nullptr;
    return report;
  };
  rec.Store = [](const TObject& obj, TStream& s) { static_cast<const TReport&>(obj).Store(s); };
  return rec;
}

// Registers the engine's types 1310, 1300 and 1301; repeated calls do
// nothing.
void RegisterReports();
