/*
 * Keeps the one drive table of the process and answers questions about DOS paths through it.
 * CreatePath and DirExists find out what exists by changing the table's current directory, so both
 * hold a SavedDirs that puts it back on every return. The table is shared, so SetUpInstallDrives
 * belongs before the other calls.
 */
#include "install/install_drives.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/file_ops.h"

namespace {

std::string RealPath(const std::string& path) {
  if (path.empty()) return {};
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::string WithoutTrailingBackslash(std::string p) {
  if (!p.empty() && p.back() == '\\') p.pop_back();
  return p;
}

// The current directory of a drive and of the current drive, given back as
// they were when this goes out of scope.
class SavedDirs {
 public:
  explicit SavedDirs(char pathDrive) : current_(InstallDrives().CurrentDrive()) {
    dos::DriveTable& t = InstallDrives();
    haveCurrent_ = t.GetDir(current_, currentDir_) == dos::kOk;
    havePath_ = pathDrive && t.GetDir(pathDrive, pathDir_) == dos::kOk;
  }
  ~SavedDirs() {
    dos::DriveTable& t = InstallDrives();
    // The path's drive first, the current drive last: ChDir also switches drives, so the last call
    // decides which one is current.
    if (havePath_) t.ChDir(pathDir_);
    if (haveCurrent_) t.ChDir(currentDir_);
  }
  SavedDirs(const SavedDirs&) = delete;
  SavedDirs& operator=(const SavedDirs&) = delete;

 private:
  char current_;
  std::string currentDir_, pathDir_;
  bool haveCurrent_ = false, havePath_ = false;
};

char DriveOf(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' ? path[0] : 0;
}

}  // namespace

dos::DriveTable& InstallDrives() {
  static dos::DriveTable table;
  return table;
}

std::string SetUpInstallDrives(const std::string& installerDir) {
  dos::DriveTable& t = InstallDrives();
  t = dos::DriveTable::Standard(installerDir);
  const std::string real = RealPath(installerDir);
  // The first letter whose root resolves to the installer's directory wins. Testing real for empty
  // keeps two failed resolutions from counting as equal.
  for (char d = 'A'; d <= 'Z'; ++d)
    if (!real.empty() && t.IsReady(d) && RealPath(t.Root(d)) == real) return std::string(1, d) + ":\\";
  t.Map('A', installerDir);
  return "A:\\";
}

std::string HostPathOf(std::string_view dosPath) {
  std::string host;
  if (InstallDrives().ToHostPath(dosPath, host) != dos::kOk) return {};
  return host;
}

bool CreatePath(const std::string& path) {
  // "C:\TARVO\BEISPIEL" becomes "C:\", "TARVO" and "BEISPIEL"; each name is resolved against the
  // directory entered just before it. Without ":\", as in "C:TARVO", the first part is "C:TARVO"
  // as it stands.
  std::vector<std::string> parts;
  size_t pos = 0;
  if (const size_t root = path.find(":\\"); root != std::string::npos) {
    parts.push_back(path.substr(0, root + 2));
    pos = root + 2;
  }
  while (pos < path.size()) {
    size_t end = path.find('\\', pos);
    if (end == std::string::npos) end = path.size();
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  dos::DriveTable& t = InstallDrives();
  SavedDirs saved(DriveOf(path));
  for (const std::string& part : parts) {
    // Entering is tried first, so MkDir is called only for a level that cannot be entered.
    if (t.ChDir(part) == dos::kOk) continue;
    std::string host;
    if (t.ToHostPath(part, host) != dos::kOk || dos::MkDir(host) != dos::kOk ||
        t.ChDir(part) != dos::kOk)
      return false;
  }
  return true;
}

bool FileExistsAt(const std::string& path) {
  const std::string host = HostPathOf(WithoutTrailingBackslash(path));
  struct stat st {};
  // stat follows links: a link to a directory is no file here, and a dangling link counts as
  // missing.
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(const std::string& path) {
  const std::string p = WithoutTrailingBackslash(path);
  SavedDirs saved(DriveOf(p));
  return InstallDrives().ChDir(p) == dos::kOk;
}

bool DriveReady(char letter) { return InstallDrives().IsReady(letter); }

bool SameHostDir(std::string_view dosPath, const std::string& hostDir) {
  const std::string a = RealPath(HostPathOf(dosPath));
  // A path that cannot be resolved gives an empty string and matches nothing, not even another
  // failure.
  return !a.empty() && a == RealPath(hostDir);
}
