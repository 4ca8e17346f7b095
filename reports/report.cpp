#include "reports/report.h"

#include <algorithm>
#include <climits>

#include "common/number_helpers.h"
#include "common/stream_error.h"
#include "common/text_helpers.h"
#include "reports/report_printer.h"

std::unique_ptr<TMemoryStream> (*TReport::NewBuffer)() = NewMemoryStream;

TReport::TReport(uint8_t aDestination) : Destination(aDestination) {
  OpenBuffer();
  if (Destination == rdPrinter) Driver = ReportDriver();
}

TReport::TReport(TStream& s) {
  Title = s.ReadStr();
  Width = s.ReadU8();
  PageLength = s.ReadU8();
  BodyLimit = s.ReadU8();
  LineCount = s.ReadU16();
  Destination = rdScreen;
  OpenBuffer();
}

TReport::~TReport() = default;

void TReport::Store(TStream& s) const {
  s.WriteStr(Title);
  s.WriteU8(Width);
  s.WriteU8(PageLength);
  s.WriteU8(BodyLimit);
  s.WriteU16(LineCount);
}

void TReport::OpenBuffer() {
  Buffer = NewBuffer();
  if (Buffer && Buffer->Status != stOk) Buffer.reset();
}

bool TReport::BufferSound() const { return Buffer && Buffer->Status == stOk; }

bool TReport::Build(std::string aTitle, uint8_t aWidth) {
  if (!Buffer) return false;
  Title = std::move(aTitle);
  Width = aWidth;
  if (Destination == rdPrinter) {
    const TStreamErrorsOff quiet;
    PutReportJobHeader(*Buffer, Title);
  }
  return Run();
}

void TReport::EndPage() {
  FillPage(PageLength);
  LineOnPage = 0;
  PageOpen = false;
  PagePending = true;
}

void TReport::BeginPage() {
  PagePending = false;
  PageOpen = true;
  ++PageNumber;
}

void TReport::AddLine(std::string_view text, uint8_t keep) {
  // Only a page that has begun can be ended: more lines to keep than a page
  // holds would otherwise put an empty page without a header first.
  if (PageOpen && LineOnPage + keep > BodyLimit) EndPage();
  if (PagePending) BeginPage();
  PutLine(text);
}

void TReport::PutLine(std::string_view text) {
  // The line count is 16 bits wide; a report beyond it could not be shown
  // or paged, so it fails as a buffer that cannot grow.
  if (LineCount == UINT16_MAX) {
    if (Buffer && Buffer->Status == stOk) Buffer->Error(stWriteError, 0);
    return;
  }
  ++LineOnPage;
  ++LineCount;
  // The text part alone is limited, so the line end always follows and
  // printer lines never run into each other.
  switch (Destination) {
    case rdScreen: {
      // Every record exactly Width, or the seek arithmetic of the view
      // would shift for every later line.
      std::string record(text.substr(0, Width));
      record.resize(Width, ' ');
      Append(record);
      break;
    }
    case rdFile:
      Append(std::string(text.substr(0, kMaxReportLine)) + "\r\n");
      break;
    case rdPrinter: {
      const TReportPageRange range = ReportPageRange();
      if (PageNumber < range.from || PageNumber > range.to) return;
      std::string line = Spaces(static_cast<int16_t>(ReportLeftMargin()));
      line += text;
      line.resize(std::min(line.size(), kMaxReportLine));
      Append(line + "\r\n");
      break;
    }
  }
}

void TReport::FillPage(uint8_t n) {
  // A failed buffer takes no lines, so the page could never fill.
  while (LineOnPage < n && BufferSound()) PutLine("");
}

bool TReport::Run() {
  if (!Buffer) return false;
  // A buffer that cannot grow fails the build; it does not end the program.
  const TStreamErrorsOff quiet;
  LineCount = 0;
  PageNumber = 0;
  LineOnPage = 0;
  PagePending = true;
  PageOpen = false;
  if (Destination == rdPrinter) Append(PrintPrologueFor(Driver.get()));
  Body();
  if (PageOpen) EndPage();
  if (Destination == rdPrinter) Append(PrintEpilogueFor(Driver.get()));
  return BufferSound();
}

void TReport::Append(std::string_view bytes) {
  if (Buffer && !bytes.empty()) Buffer->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void TReport::SeekLine(int n) {
  if (Buffer) Buffer->Seek(static_cast<int32_t>(std::clamp<int64_t>(int64_t{n} * Width, 0, INT32_MAX)));
}

std::string TReport::ReadLine() {
  std::string line(Width, ' ');
  if (Buffer && Width > 0) Buffer->Read(line.data(), Width);
  return line;
}
