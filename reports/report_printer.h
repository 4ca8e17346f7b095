// What a printer report takes from the printing code: the print settings of
// the print dialog, the driver named there, and the job header that starts
// every print job.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "printing/printer_driver.h"

class TMemoryStream;

// The pages to print; an empty field sets no limit on its side.
struct TReportPageRange {
  int32_t from;
  int32_t to;
};
TReportPageRange ReportPageRange();
// Blanks before every printed line; an empty field gives none.
int32_t ReportLeftMargin();

// The driver of the print settings from the driver file, or nil when no
// driver file is open or it holds no such driver.
std::unique_ptr<TPrinterDriver> ReportDriver();
// The bytes before and after the body; a nil driver gives a single CR and
// nothing.
std::string PrintPrologueFor(const TPrinterDriver* driver);
std::string PrintEpilogueFor(const TPrinterDriver* driver);

// Puts the print job header (port, copies, paper feed of the print settings,
// the first 24 characters of title as the job name) into buffer.
void PutReportJobHeader(TMemoryStream& buffer, const std::string& title);

// The print dialog; false when no driver file is open or it was cancelled.
bool RunPrintDialog();
// Hands the finished job to the spooler, which owns it from now on.
void SubmitReportJob(std::unique_ptr<TMemoryStream> job);
