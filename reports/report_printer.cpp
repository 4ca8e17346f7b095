/*
 * Connects the report engine to the printing code by reading the global PrintSettings anew on each
 * call, so the settings must not change while a report is being built.
 */
#include "reports/report_printer.h"

#include "printing/driver_file.h"
#include "printing/print_dialog.h"
#include "printing/print_job_header.h"
#include "printing/print_settings.h"
#include "printing/print_spooler.h"

TReportPageRange ReportPageRange() {
  return {PrintFromPage(PrintSettings), PrintToPage(PrintSettings)};
}

int32_t ReportLeftMargin() { return PrintLeftMargin(PrintSettings); }

std::unique_ptr<TPrinterDriver> ReportDriver() {
  // Null is a valid result: the report keeps it as its Driver and passes it on to the prologue and
  // epilogue.
  if (!DriverFile) return nullptr;
  return GetDriver(PrintSettings.DriverName());
}

std::string PrintPrologueFor(const TPrinterDriver* driver) {
  return PrintPrologue(driver, PrintSettings.FontName());
}

std::string PrintEpilogueFor(const TPrinterDriver* driver) { return PrintEpilogue(driver); }

// The buffer must still be empty, since the header has to come first; Build calls this before Run.
void PutReportJobHeader(TMemoryStream& buffer, const std::string& title) {
  TPrintJobHeader header;
  header.Rec.SetPortIndex(PrintSettings.Port());
  header.Rec.SetCopies(PrintCopies(PrintSettings));
  header.Rec.SetPaperFeed(PrintSettings.Feed());
  header.Rec.SetTitle(std::string_view(title).substr(0, TJobHeaderRec::kTitleMax));
  // The object form of Put, written here so that the job never depends on
  // the order in which the program registers its types.
  buffer.WriteU16(TPrintJobHeader::kStreamType);
  // Follows the type number, which a reader needs first to choose the type to load.
  header.Store(buffer);
}

bool RunPrintDialog() { return ExecPrintDialog(); }

void SubmitReportJob(std::unique_ptr<TMemoryStream> job) { SubmitJob(std::move(job)); }
