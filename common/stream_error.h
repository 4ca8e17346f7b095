// What happens when a framework stream fails where no caller expects it:
// the screen is given back to the console, one line "Error: ..." is
// written and the program ends. Operations that expect failures (the desktop
// file, the multiplier and driver files, memory streams) switch the
// reporting off around the access and test the stream's status themselves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tv/stream.h"

// The file being read or written through a framework stream at the moment,
// or empty. Set just before opening such a stream, cleared just after
// closing it; the error line names it.
inline std::string StreamFileName;

// The message for a stream status: the framework's six texts, any other
// code as a decimal number.
std::string StreamErrorText(int status);
// The text after "Error: ": the status text, then " (" StreamFileName ")"
// when a file is being accessed.
std::string StreamErrorMessage(const TStream& s);

// The handler: restores the terminal (the shutdown hook), writes
// "Error: " + message (made ConsoleSafe) + CR LF to standard output and ends the program with
// exit code 1. No shut-down step of the program runs.
[[noreturn]] void ReportStreamError(TStream& s);

void InstallStreamErrorReporting();
void RemoveStreamErrorReporting();
bool StreamErrorReportingInstalled();

// Run before the error line is written; the frame gives back the terminal
// here so that the line appears on the console the user had.
void SetStreamErrorShutdown(std::function<void()> shutdown);

// Switches the reporting off for its lifetime and restores what was
// installed before.
class TStreamErrorsOff {
 public:
  TStreamErrorsOff();
  ~TStreamErrorsOff();
  TStreamErrorsOff(const TStreamErrorsOff&) = delete;
  TStreamErrorsOff& operator=(const TStreamErrorsOff&) = delete;

 private:
  TStreamErrorProc saved_;
};

// A memory stream for a report document (limit 2048, blocks of 1024),
// made with the reporting off; the caller checks its status.
std::unique_ptr<TMemoryStream> NewMemoryStream();
