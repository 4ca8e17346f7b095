// The output flow shared by the two report commands: the free-memory check,
// the options dialog, and the report built for the chosen destination - a
// report window on the desktop, a print job for the spooler, or a text file.
// The commands differ only in what they hand in here.
//
//   TReportOutput out;
//   out.MinFreeMemory = 30000;
//   out.StatusText = 2;
//   out.ProposedFileName = "HEBESATZ.TXT";
//   out.FileDialogTitle = 3;
//   out.FileDialogLabel = 4;
//   out.RunOptions = [](uint16_t& destination) { ... return confirmed; };
//   out.BuildReport = [](uint8_t destination) { return TMyReport::Init(destination); };
//   RunReportOutput(out);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reports/report.h"

struct TReportOutput {
  // The free memory must be more than this many bytes.
  uint32_t MinFreeMemory = 0;
  // Text table keys: the status line while the report is built, the title
  // and the name-line label of the file dialog.
  uint16_t StatusText = 0;
  uint16_t FileDialogTitle = 0;
  uint16_t FileDialogLabel = 0;
  // Offered in the file dialog (code page 437, at most 79 characters kept).
  std::string ProposedFileName;
  // Runs the options dialog; true when it was confirmed, with the chosen
  // destination (0 screen, 1 printer, 2 file).
  std::function<bool(uint16_t& destination)> RunOptions;
  // The report built for the destination, or nil when it could not be.
  std::function<std::unique_ptr<TReport>(uint8_t destination)> BuildReport;
};

// The flow after the command's own precondition. Never ends the program:
// too little memory, a report that cannot be built and a file that cannot
// be written are told in a message box and the program goes on.
void RunReportOutput(const TReportOutput& out);

// The steps of the flow, for the commands' tests and for tools.
// False (the message shown) when the free memory is not above minFree.
bool EnoughMemoryFor(uint32_t minFree);
// The window for the screen, inserted into the desktop with the next free
// window number. Nil report: the out-of-memory message.
void ShowReportWindow(std::unique_ptr<TReport> report);
// The buffer handed to the spooler. Nil report: the message.
void PrintReport(std::unique_ptr<TReport> report);
// The report as the file named (code page 437, as the file dialog gives
// it); a failure is told in an error box that names the file.
void SaveReportFile(TReport& report, const std::string& name);
// The whole buffer as the file hostPath: written beside it and renamed over
// it when complete, so an existing file is replaced only by a whole new one.
// The temporary files an earlier write of hostPath killed half-way left
// beside it are removed first. Returns 0 or the DOS error code; the caller
// tells the user.
int WriteReportFile(TReport& report, const std::string& hostPath);

// The window numbers come from the program frame, above this layer; it sets
// this once at start-up. Unset, windows get no number.
inline std::function<int()> NextReportWindowNumber;

// "Zu wenig Arbeitsspeicher!", centred, in an information box.
void ShowOutOfMemory();
