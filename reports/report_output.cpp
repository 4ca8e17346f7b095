/*
 * Takes a report from the choice of a destination to a window, a print job or a text file.
 * RunReportOutput checks the memory, runs the options callback and branches; on the printer and
 * file branches the build waits until their dialog is confirmed, so a cancelled one costs no
 * build. A null report is answered with the out-of-memory box on each branch. File names stay in
 * code page 437 until HostPathOf maps them for the write, and error texts show the name as chosen.
 */
#include "reports/report_output.h"

#include <cstring>
#include <span>

#include "common/atomic_file.h"
#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "platform/dos/host_names.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/file_dialog.h"
#include "platform/tv/message_box.h"
#include "platform/tv/program.h"
#include "reports/report_printer.h"
#include "reports/report_window.h"

namespace {

// Where the chosen name lives on the host. Existing components are found
// whatever their letter case; new ones get the capitals DOS would give them.
std::string HostPathOf(const std::string& cp437Name) {
  // "/TMP/A.TXT" is looked up as "TMP/A.TXT" from the root, "A.TXT" from the current directory.
  if (!cp437Name.empty() && cp437Name[0] == '/') return dos::FindExisting("/", cp437Name.substr(1));
  return dos::FindExisting(".", cp437Name);
}

std::string FileErrorText(int code, const std::string& name) {
  switch (code) {
    case atomic_file::kPathNotFound:
      return "Das Verzeichnis für die Datei "_cp + name + " existiert nicht.";
    case atomic_file::kAccessDenied:
      return "Die Datei "_cp + name + " ist schreibgeschützt oder gesperrt."_cp;
    default:
      return "Die Datei "_cp + name + " konnte nicht vollständig geschrieben werden "
             "(Datenträger voll?)."_cp;
  }
}

// The file dialog with the proposed name; the chosen full name (code page
// 437), or empty when it was left without a choice.
std::string ChooseFile(const TReportOutput& out) {
  // Without the cut a longer proposal would run past the end of the record filled below.
  std::string proposed = out.ProposedFileName.substr(0, kFileNameLen);
  auto dialog =
      std::make_unique<TFileDialog>(proposed, store_hooks::TextOf(out.FileDialogTitle),
                                    store_hooks::TextOf(out.FileDialogLabel), fdOKButton, 1);
  // A length byte, then the characters without a terminator: "MUSTER.TXT" is 10 and ten
  // characters. The dialog's choice comes back in the same bytes.
  uint8_t record[kFileNameLen + 1] = {};
  record[0] = static_cast<uint8_t>(proposed.size());
  std::memcpy(record + 1, proposed.data(), proposed.size());
  if (TProgram::application->ExecuteDialog(std::move(dialog), record) != cmFileOpen) return {};
  return std::string(reinterpret_cast<const char*>(record + 1), record[0]);
}

void WriteToFile(const TReportOutput& out) {
  const std::string name = ChooseFile(out);
  if (name.empty()) return;
  store_hooks::Status(out.StatusText);
  std::unique_ptr<TReport> report = out.BuildReport(rdFile);
  if (!report) {
    ShowOutOfMemory();
    return;
  }
  SaveReportFile(*report, name);
}

}  // namespace

void SaveReportFile(TReport& report, const std::string& name) {
  if (const int code = WriteReportFile(report, HostPathOf(name)))
    GermanMessageBox(FileErrorText(code, name), gmError | gmOKButton);
}

void ShowOutOfMemory() {
  MessageBox("\x03Zu wenig Arbeitsspeicher!", mfInformation | mfOKButton);
}

bool EnoughMemoryFor(uint32_t minFree) {
  // Without the hook the free memory counts as 0, which fails even a limit of 0 because the
  // comparison is strict.
  const uint32_t free = TProgram::freeMemory ? TProgram::freeMemory() : 0;
  if (free > minFree) return true;
  ShowOutOfMemory();
  return false;
}

void ShowReportWindow(std::unique_ptr<TReport> report) {
  if (!report) {
    ShowOutOfMemory();
    return;
  }
  const TRect bounds = TProgram::deskTop->GetExtent();
  const int number = NextReportWindowNumber ? NextReportWindowNumber() : wnNoNumber;
  auto window = TReportWindow::Init(bounds, static_cast<int16_t>(number), std::move(report));
  // Init gives no window for a report without lines; nothing is inserted then and no message
  // appears.
  if (window) TProgram::application->InsertWindow(std::move(window));
}

void PrintReport(std::unique_ptr<TReport> report) {
  if (!report) {
    ShowOutOfMemory();
    return;
  }
  // Only the buffer moves on, with the job header Build put at its front; the rest of the report
  // ends here.
  SubmitReportJob(std::move(report->Buffer));
}

int WriteReportFile(TReport& report, const std::string& hostPath) {
  // A failed buffer holds only part of the report, so it is refused before anything on the disk is
  // touched.
  if (!report.BufferSound()) return atomic_file::kDiskWriteError;
  const std::string bytes = report.Buffer->Bytes();
  // A write of this report killed before would otherwise leave its
  // temporary file beside the report for good.
  atomic_file::RemoveStaleTemps(hostPath);
  return atomic_file::WriteFile(
      hostPath, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void RunReportOutput(const TReportOutput& out) {
  if (!EnoughMemoryFor(out.MinFreeMemory)) return;
  uint16_t destination = rdScreen;
  if (!out.RunOptions || !out.RunOptions(destination)) return;
  switch (destination) {
    case rdScreen:
      store_hooks::Status(out.StatusText);
      ShowReportWindow(out.BuildReport(rdScreen));
      break;
    case rdPrinter:
      if (!RunPrintDialog()) return;
      store_hooks::Status(out.StatusText);
      PrintReport(out.BuildReport(rdPrinter));
      break;
    case rdFile:
      WriteToFile(out);
      break;
    default:
      break;
  }
  // Also reached after a cancelled file dialog or an unknown destination; the early returns above
  // come before any status text.
  store_hooks::StatusDone();
}
