/*
 * Translates DOS paths into host paths through a table of 26 drives, each with a host root and a
 * current directory held as a list of components. Parse turns typed text into a drive index and an
 * absolute component list, and HostOf joins that list below the root; ToHostPath and ChDir both
 * run through this pair. Readiness is tested against the host on each call, so a drive whose
 * directory disappears stops being ready without being remapped.
 */
#include "platform/dos/drive_table.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"

namespace dos {

namespace {

std::string HomeDirectory() {
  // An empty HOME counts as unset. If the password entry gives nothing either, the empty result
  // leaves C: unmapped.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // getline leaves the carriage return of a CR LF file on the line, and it would otherwise become
  // part of the host path.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int DriveTable::Index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

DriveTable DriveTable::Standard(const std::string& installerDir) {
  DriveTable table;
  table.Map('A', installerDir);
  table.Map('C', HomeDirectory());
  // Read last so that its lines replace the two defaults. The result is ignored: without the file,
  // A: and C: stay as mapped above.
  table.LoadDrivesIni(JoinHost(installerDir, "DRIVES.INI"));
  return table;
}

void DriveTable::Map(char letter, std::string hostRoot) {
  const int i = Index(letter);
  if (i < 0) return;
  drives_[i].root = std::move(hostRoot);
  // The old components belonged to the previous root and may not exist below the new one.
  drives_[i].cwd.clear();
}

int DriveTable::LoadDrivesIni(const std::string& path) {
  std::ifstream in(path);
  if (!in) return -1;
  int mapped = 0;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view s = Trim(line);
    if (s.empty() || s.front() == ';' || s.front() == '#') continue;
    const auto eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(s.substr(0, eq));
    const std::string_view value = Trim(s.substr(eq + 1));
    // Accepts "D" and "D:" as keys; "ZZ" fails because its second character is not a colon.
    if (key.empty() || key.size() > 2 || (key.size() == 2 && key[1] != ':')) continue;
    if (Index(key[0]) < 0 || value.empty()) continue;
    Map(key[0], std::string(value));
    ++mapped;
  }
  return mapped;
}

bool DriveTable::IsReady(char letter) const {
  const int i = Index(letter);
  return i >= 0 && !drives_[i].root.empty() && IsDirectory(drives_[i].root);
}

std::string DriveTable::Root(char letter) const {
  const int i = Index(letter);
  return i < 0 ? std::string() : drives_[i].root;
}

int DriveTable::SetCurrentDrive(char letter) {
  if (!IsReady(letter)) return kDriveNotReady;
  current_ = static_cast<char>('A' + Index(letter));
  return kOk;
}

int DriveTable::GetDir(char letter, std::string& dosDir) const {
  if (letter == 0) letter = current_;
  if (!IsReady(letter)) return kDriveNotReady;
  const int i = Index(letter);
  dosDir.assign(1, static_cast<char>('A' + i));
  dosDir += ":\\";
  // The separator goes only between components: an empty list gives "C:\", and TARVO, DATEN gives
  // "C:\TARVO\DATEN".
  for (size_t k = 0; k < drives_[i].cwd.size(); ++k) {
    if (k) dosDir += '\\';
    dosDir += drives_[i].cwd[k];
  }
  return kOk;
}

int DriveTable::Parse(std::string_view dosPath, int& drive,
                      std::vector<std::string>& parts) const {
  drive = Index(current_);
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    drive = Index(dosPath[0]);
    if (drive < 0) return kDriveNotReady;
    dosPath.remove_prefix(2);
  }
  if (!IsReady(static_cast<char>('A' + drive))) return kDriveNotReady;
  const bool absolute = !dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/');
  parts.clear();
  // A relative path starts from the current directory of the drive it names, which need not be the
  // current drive.
  if (!absolute) parts = drives_[drive].cwd;
  size_t pos = 0;
  // With TARVO, DATEN as current directory, "..\X" drops DATEN and adds X, giving TARVO, X. The
  // last part sets pos to size + 1, which ends the loop; an empty path runs once and adds nothing.
  while (pos <= dosPath.size()) {
    size_t end = dosPath.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = dosPath.size();
    const std::string_view part = dosPath.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root there is nothing to drop, so a surplus ".." is ignored.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(UpperName(part));
  }
  return kOk;
}

std::string DriveTable::HostOf(int drive, const std::vector<std::string>& parts) const {
  std::string joined;
  for (const std::string& p : parts) {
    if (!joined.empty()) joined += '/';
    joined += p;
  }
  return FindExisting(drives_[drive].root, joined);
}

int DriveTable::ToHostPath(std::string_view dosPath, std::string& hostPath) const {
  int drive = 0;
  std::vector<std::string> parts;
  if (const int err = Parse(dosPath, drive, parts); err != kOk) return err;
  hostPath = HostOf(drive, parts);
  return kOk;
}

int DriveTable::ChDir(std::string_view dosPath) {
  int drive = 0;
  std::vector<std::string> parts;
  if (const int err = Parse(dosPath, drive, parts); err != kOk) return err;
  // Checked before anything is stored, so a failed change leaves both the drive's directory and
  // the current drive as they were.
  if (!IsDirectory(HostOf(drive, parts))) return kPathNotFound;
  drives_[drive].cwd = std::move(parts);
  current_ = static_cast<char>('A' + drive);
  return kOk;
}

int DriveTable::DriveOfNumber(uint8_t drive) const {
  if (drive == 0) return Index(current_);
  // 1 to 26 become indexes 0 to 25; 27 and above would run past the array.
  if (drive > 26) return -1;
  return drive - 1;
}

int64_t DriveTable::DiskSize(uint8_t drive) const {
  const int i = DriveOfNumber(drive);
  if (i < 0 || !IsReady(static_cast<char>('A' + i))) return -1;
  // The qualifier reaches the free function; the bare name would find this member.
  return dos::DiskSize(drives_[i].root);
}

int64_t DriveTable::DiskFree(uint8_t drive) const {
  const int i = DriveOfNumber(drive);
  if (i < 0 || !IsReady(static_cast<char>('A' + i))) return -1;
  return dos::DiskFree(drives_[i].root);
}

}  // namespace dos
