#include "install/copy_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/cp_literal.h"
#include "install/install_paths.h"
#include "install/install_script.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_change_points.h"
#include "platform/dos/host_names.h"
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

TCopyEngine::TCopyEngine(const TInstallData& script, TCopyUi& ui) : script_(script), ui_(ui) {}

TCopyEngine::~TCopyEngine() = default;

bool TCopyEngine::CopyAllFiles() {
  Cancelled = false;
  NotAllInstalled = false;
  InstallAllOlder = false;
  DoneSize = 0;
  dirs_ = std::make_unique<TInstallDirs>(SourceDir, TargetDir);
  ui_.ShowCopyDialog(TotalSize);
  RemoveStaleTemporaries();
  for (int i = 0; i < script_.FileCount; ++i) {
    const TInstallFile& file = script_.File(i);
    ui_.PumpEvents();
    CopyEntry(file, file.SubDir);
    if (Cancelled) break;
    DoneSize += file.FileSize;
    ui_.SetProgress(DoneSize);
  }
  if (!Cancelled) InstallSampleDrivers();
  // What was renamed into place is only sure to survive a power cut once
  // its directory is on the disk.
  dirs_->Sync();
  dirs_.reset();
  ui_.HideCopyDialog();
  return !Cancelled;
}

void TCopyEngine::CopyEntry(const TInstallFile& target, const std::string& sourceSubDir) {
  const std::string sourcePath = JoinPath(JoinPath(SourceDir, sourceSubDir), target.FileName);
  ui_.ShowPaths(sourcePath, std::string());
  if (Cancelled) return;
  ui_.ShowPaths(sourcePath, JoinPath(JoinPath(TargetDir, target.SubDir), target.FileName));
  OverwriteNewer = false;
  const TCopyProgress progress = [this](int64_t written) {
    ui_.PumpEvents();
    ui_.SetProgress(DoneSize + written);
    return !Cancelled;
  };
  uint32_t flags;
  do flags = CopyOneFile(OverwriteNewer, target.FileName, *dirs_, sourceSubDir, target.SubDir,
                         progress);
  while (!HandleCopyResult(flags, target));
}

namespace {

// Erases the file Name in dir if it is there; a DOS error code.
int EraseIn(TInstallDir& dir, const std::string& name) {
  const std::optional<std::string> host = dir.Find(name);
  if (!host) return dos::kOk;
  dos::PassFileChangePoint();
  if (::unlinkat(dir.Fd(), host->c_str(), 0) != 0 && errno != ENOENT)
    return dos::ErrorFromErrno(errno, *host);
  dir.Removed(*host);
  dir.Changed();
  return dos::kOk;
}

// Gives the owner write permission, as clearing the read-only attribute does.
bool MakeWritable(TInstallDir& dir, const std::string& name) {
  const std::string host = dir.HostName(name);
  struct stat st {};
  return ::fstatat(dir.Fd(), host.c_str(), &st, 0) == 0 &&
         ::fchmodat(dir.Fd(), host.c_str(), (st.st_mode & 07777) | S_IWUSR, 0) == 0;
}

// The sample printer definitions of the distribution.
constexpr const char* kSampleDir = "BEISPIEL";
constexpr const char* kDriverFile = "TARVODR.DRV";

}  // namespace

void TCopyEngine::RemoveStaleTemporaries() {
  // Only the temporary files of the script's own files, and only where the
  // directory is already there: nothing is made or entered through a link.
  if (!dirs_->Target("", false)) return;
  for (int i = 0; i < script_.FileCount; ++i) {
    const TInstallFile& file = script_.File(i);
    if (TInstallDir* dir = dirs_->Target(file.SubDir, false))
      EraseIn(*dir, TempNameFor(file.FileName));
  }
}

void TCopyEngine::InstallSampleDrivers() {
  // Without printer definitions of its own the program would greet every
  // start with their absence; the samples give it printers to offer. Never
  // over definitions that are there, which are the user's.
  for (int i = 0; i < script_.FileCount; ++i) {
    const TInstallFile& file = script_.File(i);
    if (!dos::SameName(file.FileName, kDriverFile) || !dos::SameName(file.SubDir, kSampleDir))
      continue;
    TInstallDir* root = dirs_->Target("", false);
    if (!root) return;
    // Looked at afresh: the program may have written its own meanwhile.
    struct stat st {};
    if (::fstatat(root->Fd(), root->HostName(kDriverFile).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
        errno != ENOENT)
      return;
    const TInstallFile sample(kDriverFile, "", file.FileSize, false);
    ui_.PumpEvents();
    CopyEntry(sample, file.SubDir);
    return;
  }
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

bool TCopyEngine::HandleCopyResult(uint32_t flags, const TInstallFile& file) {
  if (flags == 0) return true;
  const std::string& name = file.FileName;
  bool skipped = false;
  TInstallDir* dir = dirs_ ? dirs_->Target(file.SubDir, false) : nullptr;
  if (flags & cfTargetReadOnly) {
    if (dir && MakeWritable(*dir, name)) return false;
    Cancelled = true;
  } else if (!Cancelled) {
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
  if (skipped && file.Required) NotAllInstalled = true;
  if (Cancelled || skipped) {
    if (flags & cfPartialTarget) DeleteTarget(file);
    return true;
  }
  // The next attempt starts its temporary file afresh; one left by this
  // attempt must not outlive an attempt that fails before making its own.
  if ((flags & cfPartialTarget) && dir) EraseIn(*dir, TempNameFor(name));
  return false;
}

void TCopyEngine::DeleteTarget(const TInstallFile& file) {
  TInstallDir* dir = dirs_ ? dirs_->Target(file.SubDir, false) : nullptr;
  if (!dir) return;
  const std::string temp = TempNameFor(file.FileName);
  while (EraseIn(*dir, temp) != dos::kOk) {
    const std::string path = JoinPath(JoinPath(TargetDir, file.SubDir), temp);
    if (ui_.ErrorBox(CannotDeleteText(path)) != cmOK) break;
  }
}
