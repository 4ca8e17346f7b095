/*
 * Ends the program with one error line when a framework stream fails while reporting is installed.
 * StreamError is the shared switch: installing points it at ReportStreamError, and
 * TStreamErrorsOff clears it for a scope. The shutdown hook, set beforehand, runs before the line
 * is written.
 */
#include "common/stream_error.h"

#include <unistd.h>

#include <utility>

#include "common/console_text.h"
#include "common/real.h"
#include "common/real_to_str.h"

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
std::function<void()>& ShutdownHook() {
  static std::function<void()> hook;
  return hook;
}

// A write may take only part of the text, so the loop goes on with the rest; on failure it gives
// up silently.
void WriteAll(const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

std::string StreamErrorText(int status) {
  switch (status) {
    case stError: return "Stream access error";
    case stInitError: return "Cannot initialize stream";
    case stReadError: return "Read beyond end of stream";
    case stWriteError: return "Cannot expand stream";
    case stGetError: return "Unregistered type read from stream";
    case stPutError: return "Unregistered type written to stream";
    default: return RealToStr(Real(status), 0);
  }
}

std::string StreamErrorMessage(const TStream& s) {
  std::string message = StreamErrorText(s.Status);
  if (!StreamFileName.empty()) message += " (" + StreamFileName + ")";
  return message;
}

void ReportStreamError(TStream& s) {
  const std::string line = "Error: " + ConsoleSafe(StreamErrorMessage(s)) + "\r\n";
  // The hook may itself touch streams; nothing it does may come back here.
  StreamError = nullptr;
  // The exchange empties the hook before it runs, so it cannot run twice.
  if (std::function<void()> hook = std::exchange(ShutdownHook(), nullptr)) hook();
  // Buffered output must go out first: the line bypasses stdio, and _exit flushes nothing.
  std::fflush(stdout);
  WriteAll(line);
  // Exit code 1: the program did not finish its work, whatever a caller of
  // the old program may have assumed from the 0 it used to give.
  ::_exit(1);
}

void InstallStreamErrorReporting() { StreamError = &ReportStreamError; }
void RemoveStreamErrorReporting() { StreamError = nullptr; }
bool StreamErrorReportingInstalled() { return StreamError == &ReportStreamError; }

void SetStreamErrorShutdown(std::function<void()> shutdown) {
  ShutdownHook() = std::move(shutdown);
}

// The old handler is saved before clearing, so nested scopes unwind correctly.
TStreamErrorsOff::TStreamErrorsOff() : saved_(StreamError) { StreamError = nullptr; }
TStreamErrorsOff::~TStreamErrorsOff() { StreamError = saved_; }

std::unique_ptr<TMemoryStream> NewMemoryStream() {
  // Covers the construction only; reporting is back once the stream is returned.
  TStreamErrorsOff off;
  return std::make_unique<TMemoryStream>(2048, 1024);
}
