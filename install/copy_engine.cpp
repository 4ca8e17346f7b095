/*
 * Runs the script's files through CopyOneFile and lets HandleCopyResult turn each result into done
 * or try again. The decisions travel in members: the dialogs and the event pump set Cancelled, and
 * an answer about a newer target sets OverwriteNewer, which the next attempt reads. A copy goes to
 * a temporary name beside the target, so cleaning up after a failure removes that file and leaves
 * an installed one alone.
 */
#include "install/copy_engine.h"

#include "common/cp_literal.h"
#include "install/install_drives.h"
#include "install/install_paths.h"
#include "install/install_script.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/find_file.h"
#include "platform/tv/commands.h"

namespace {

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

}  // namespace

// Pieces of text with an umlaut carry the _cp suffix here and in the messages below; the others do
// without it.
std::string DiskFullText(const std::string& name) {
  return "\3Die Datei " + Quoted(name) + " kann nicht installiert werden, da " +
         "im Ziellaufwerk nicht genügend Speicherplatz "_cp + "vorhanden ist. ";
}
std::string AccessDeniedText(const std::string& name) {
  return "\3Die Datei " + Quoted(name) + " kann wegen einer Verletzung der " +
         "Zugriffsrechte nicht installiert werden.";
}
std::string TargetUnreadableText(const std::string& name) {
  return "\3Die Zieldatei " + Quoted(name) + " kann nicht gelesen werden.";
}
std::string SourceUnreadableText(const std::string& name) {
  return "\3Die Quelldatei " + Quoted(name) + " kann nicht gelesen werden.";
}
std::string TargetNewerText(const std::string& name) {
  return "\3Die zu installierende Datei " + Quoted(name) + " ist älter "_cp +
         "als die auf Ihrer Festplatte " + "vorhandene Datei.";
}
std::string CannotWriteText(const std::string& name) {
  return "\3Die temporäre Datei "_cp + Quoted(name) + " kann nicht erzeugt werden.";
}
std::string CannotDeleteText(const std::string& path) {
  return "\3Install kann die temporäre Datei "_cp + Quoted(path) + " nicht löschen."_cp;
}

bool TCopyEngine::CopyAllFiles() {
  // Starts every run afresh, including the answer "install all", which holds for one run only.
  Cancelled = false;
  NotAllInstalled = false;
  InstallAllOlder = false;
  DoneSize = 0;
  ui_.ShowCopyDialog(TotalSize);
  for (int i = 0; i < script_.FileCount; ++i) {
    const TInstallFile& file = script_.File(i);
    // Handles waiting input before the file is begun; a cancellation made here is seen by the test
    // below, and the file is not started.
    ui_.PumpEvents();
    const std::string targetDir = JoinPath(TargetDir, file.SubDir);
    const std::string sourceDir = JoinPath(SourceDir, file.SubDir);
    const std::string sourcePath = JoinPath(sourceDir, file.FileName);
    ui_.ShowPaths(sourcePath, std::string());
    if (!Cancelled) {
      ui_.ShowPaths(sourcePath, JoinPath(targetDir, file.FileName));
      // Permission to replace a newer target holds for one file, so it is withdrawn before the
      // next.
      OverwriteNewer = false;
      // Called while the file is being copied; false tells the copy to stop. With 1000 bytes of
      // earlier files and 2048 of this one written, the bar is set to 3048.
      const TCopyProgress progress = [this](int64_t written) {
        ui_.PumpEvents();
        ui_.SetProgress(DoneSize + written);
        return !Cancelled;
      };
      uint32_t flags;
      // OverwriteNewer is read again for each attempt, which is how the user's answer takes
      // effect.
      do flags = CopyOneFile(OverwriteNewer, file.FileName, sourceDir, targetDir, progress);
      while (!HandleCopyResult(flags, file, targetDir));
    }
    if (Cancelled) break;
    // A skipped file counts with its full size too, so the bar still reaches the end.
    DoneSize += file.FileSize;
    ui_.SetProgress(DoneSize);
  }
  ui_.HideCopyDialog();
  return !Cancelled;
}

// OK means try again. So does a cancellation that the user then takes back: Cancelled stays false
// and the caller repeats the file.
void TCopyEngine::ErrorDecision(const std::string& text) {
  if (ui_.ErrorBox(text) != cmOK && ui_.ConfirmCancel()) Cancelled = true;
}

bool TCopyEngine::OlderFileDecision(const std::string& name) {
  if (InstallAllOlder) {
    OverwriteNewer = true;
    return false;
  }
  switch (ui_.OlderFileBox(TargetNewerText(name))) {
    case cmOK:
      InstallAllOlder = true;
      OverwriteNewer = true;
      return false;
    case cmYes:
      OverwriteNewer = true;
      return false;
    case cmNo:
      return true;
    // When the cancellation is not confirmed, OverwriteNewer is still false, so the next attempt
    // finds the newer target and asks again.
    default:
      if (ui_.ConfirmCancel()) Cancelled = true;
      return false;
  }
}

bool TCopyEngine::HandleCopyResult(uint32_t flags, const TInstallFile& file,
                                   const std::string& targetDir) {
  if (flags == 0) return true;
  const std::string& name = file.FileName;
  bool skipped = false;
  // Comes before the messages: once the attribute is cleared, the file is simply tried again
  // without asking. If that fails, the run is cancelled.
  if (flags & cfTargetReadOnly) {
    const std::string host = HostFileIn(targetDir, name);
    uint8_t attr = 0;
    if (dos::GetFAttr(host, attr) == dos::kOk &&
        dos::SetFAttr(host, attr & ~dos::faReadOnly) == dos::kOk)
      return false;
    Cancelled = true;
  } else if (!Cancelled) {
    // Several flags may be set, and the first match in this order decides the message. After a
    // cancellation no box is shown, and only the cleanup below remains.
    if (flags & cfDiskFull) {
      ErrorDecision(DiskFullText(name));
    } else if (flags & cfAccessDenied) {
      ErrorDecision(AccessDeniedText(name));
    } else if (flags & cfTargetUnreadable) {
      ErrorDecision(TargetUnreadableText(name));
    } else if (flags & cfSourceUnreadable) {
      const uint16_t answer = ui_.SkipErrorBox(SourceUnreadableText(name));
      if (answer == cmNo)
        skipped = true;
      else if (answer != cmOK && ui_.ConfirmCancel())
        Cancelled = true;
    } else if (flags & cfTargetNewer) {
      skipped = OlderFileDecision(name);
    } else if (flags & cfCannotWrite) {
      ErrorDecision(CannotWriteText(name));
    }
  }
  // Only a skipped file that the script marks as required makes the installation incomplete.
  if (skipped && file.Required) NotAllInstalled = true;
  if (Cancelled || skipped) {
    if (flags & cfPartialTarget) DeleteTarget(targetDir, name);
    return true;
  }
  // The next attempt starts its temporary file afresh; one left by this
  // attempt must not outlive an attempt that fails before making its own.
  if (flags & cfPartialTarget) dos::Erase(HostFileIn(targetDir, TempNameFor(name)));
  return false;
}

void TCopyEngine::DeleteTarget(const std::string& targetDir, const std::string& fileName) {
  const std::string temp = TempNameFor(fileName);
  const std::string host = HostFileIn(targetDir, temp);
  // A file that is already gone counts as erased. Otherwise the user may retry with OK as often as
  // wanted; any other answer leaves the file where it is.
  for (int err; (err = dos::Erase(host)) != dos::kOk && err != dos::kFileNotFound;) {
    if (ui_.ErrorBox(CannotDeleteText(JoinPath(targetDir, temp))) != cmOK) break;
  }
}
