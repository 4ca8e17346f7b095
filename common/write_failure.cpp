/*
 * Turns a failed write into German message text. WriteFailureReason picks a short reason from an
 * errno or a DOS code, the caller hands that reason to CannotWriteMessage with the file name and
 * the consequence, and FileNameForMessage reduces a host path to the name to show. No state is
 * kept between the calls.
 */
#include "common/write_failure.h"

#include <cerrno>

#include "common/cp_literal.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_names.h"

namespace {

std::string ReasonForErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return "Datenträger voll"_cp;
    case EFBIG: return "Datei zu groß"_cp;
    case EROFS: return "Datenträger schreibgeschützt"_cp;
    case EACCES:
    case EPERM: return "Zugriff verweigert";
    case EIO: return "Ein-/Ausgabefehler";
    case ENOENT:
    case ENOTDIR: return "Verzeichnis nicht gefunden";
    case EISDIR: return "an ihrer Stelle steht ein Verzeichnis";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return "Laufwerk nicht bereit";
    // Empty means that this errno, 0 included, has no wording here; WriteFailureReason then falls
    // back to the DOS code, so 0 with 42 gives "Fehler 42".
    default: return {};
  }
}

std::string ReasonForDosCode(int code) {
  switch (code) {
    case dos::kDiskWriteError: return "Datenträger voll"_cp;
    case dos::kAccessDenied: return "Zugriff verweigert";
    case dos::kFileNotFound:
    case dos::kPathNotFound: return "Verzeichnis nicht gefunden";
    case dos::kDriveNotReady: return "Laufwerk nicht bereit";
    default: return "Fehler " + std::to_string(code);
  }
}

}  // namespace

std::string WriteFailureReason(int osError, int dosCode) {
  if (osError == 0 && dosCode == 0) return "Schreibfehler";
  std::string reason = ReasonForErrno(osError);
  if (reason.empty()) reason = ReasonForDosCode(dosCode);
  return reason;
}

std::string CannotWriteMessage(std::string_view fileName, std::string_view reason,
                               std::string_view consequence) {
  // "\3" centres a message box line and has to be repeated after each "\r".
  std::string text = "\3Die Datei " + std::string(fileName) + " kann nicht geschrieben werden: ";
  text += reason;
  text += ".";
  if (!consequence.empty()) text += "\r\3" + std::string(consequence);
  return text;
}

std::string FileNameForMessage(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  // A path without a slash is taken whole as the name.
  return dos::HostToCp437(slash == std::string::npos ? hostPath : hostPath.substr(slash + 1));
}
