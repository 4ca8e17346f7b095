/*
 * Opens and caches the directories of a run, one map for the source and one for the target, both
 * filled by the recursive TInstallDirs::Open. A lookup reduces the subdirectory to a key, returns
 * the cached entry if there is one, and otherwise opens the parent first and enters the last
 * component relative to the parent's descriptor. The pointers handed out belong to the maps and
 * stay valid until TInstallDirs is destroyed. Sync looks at the target map alone.
 */
#include "install/install_dirs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "install/install_drives.h"
#include "platform/dos/file_change_points.h"
#include "platform/dos/host_names.h"

namespace {

// The key of a subdirectory: its components in DOS capitals, one backslash
// between them, "" for the root.
std::string KeyOf(std::string_view subDir) {
  // Empty components are dropped, so "\beispiel\\drucker\" and "BEISPIEL\DRUCKER" share one key
  // and thus one open descriptor.
  std::string key;
  size_t pos = 0;
  while (pos <= subDir.size()) {
    size_t end = subDir.find('\\', pos);
    if (end == std::string_view::npos) end = subDir.size();
    const std::string_view part = subDir.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    if (!key.empty()) key += '\\';
    key += dos::UpperName(part);
  }
  return key;
}

int OpenDirectory(const std::string& host) {
  int fd;
  do fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

TInstallDir::TInstallDir(int fd, bool madeEmpty) : fd_(fd), namesRead_(madeEmpty) {}

TInstallDir::~TInstallDir() { ::close(fd_); }

void TInstallDir::ReadNames() {
  // Set before the reading: if the duplicate or the stream cannot be had, the directory counts as
  // having no names and is not read again.
  namesRead_ = true;
  // closedir closes the descriptor under the stream, so the stream gets a duplicate and fd_ stays
  // open for later calls.
  const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  DIR* d = ::fdopendir(copy);
  if (!d) {
    ::close(copy);
    return;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string host = e->d_name;
    if (host != "." && host != "..") Added(host);
  }
  ::closedir(d);
}

std::optional<std::string> TInstallDir::Find(std::string_view name) {
  if (!namesRead_) ReadNames();
  if (std::string exact = dos::Cp437ToHost(name); names_.count(exact)) return exact;
  if (auto it = byCapitals_.find(dos::UpperName(name)); it != byCapitals_.end())
    return it->second.front();
  return std::nullopt;
}

std::string TInstallDir::HostName(std::string_view name) {
  if (auto existing = Find(name)) return *existing;
  return dos::Cp437ToHost(name);
}

void TInstallDir::Added(const std::string& hostName) {
  // A name already known is not listed twice and keeps its place among the spellings.
  if (names_.insert(hostName).second)
    byCapitals_[dos::UpperName(dos::HostToCp437(hostName))].push_back(hostName);
}

void TInstallDir::Removed(const std::string& hostName) {
  if (!names_.erase(hostName)) return;
  const auto it = byCapitals_.find(dos::UpperName(dos::HostToCp437(hostName)));
  if (it == byCapitals_.end()) return;
  std::vector<std::string>& spellings = it->second;
  std::erase(spellings, hostName);
  // Find takes front() of whatever list it meets, so an emptied list must not stay in the map.
  if (spellings.empty()) byCapitals_.erase(it);
}

TInstallDirs::TInstallDirs(std::string sourceRoot, std::string targetRoot)
    : sourceRoot_(std::move(sourceRoot)), targetRoot_(std::move(targetRoot)) {}

TInstallDirs::~TInstallDirs() = default;

TInstallDir* TInstallDirs::Source(std::string_view subDir) {
  return Open(source_, sourceRoot_, subDir, false, false);
}

TInstallDir* TInstallDirs::Target(std::string_view subDir, bool create) {
  return Open(target_, targetRoot_, subDir, true, create);
}

TInstallDir* TInstallDirs::Open(std::map<std::string, std::unique_ptr<TInstallDir>>& dirs,
                                const std::string& root, std::string_view subDir, bool target,
                                bool create) {
  const std::string key = KeyOf(subDir);
  if (const auto it = dirs.find(key); it != dirs.end()) return it->second.get();
  int fd = -1;
  bool made = false;
  if (key.empty()) {
    // The root is the directory the user chose, reached as typed.
    const std::string host = HostPathOf(root);
    if (host.empty()) return nullptr;
    fd = OpenDirectory(host);
    // CreatePath also makes missing levels above the root. made stays false here, so the root's
    // names are still read from the disk.
    if (fd < 0 && errno == ENOENT && target && create && CreatePath(root)) fd = OpenDirectory(host);
  } else {
    // For "BEISPIEL\DRUCKER" the cut is at 8: DRUCKER is looked up in the directory opened for
    // BEISPIEL, whose own parent is the root.
    const size_t cut = key.rfind('\\');
    const std::string name = cut == std::string::npos ? key : key.substr(cut + 1);
    if (name == "." || name == "..") return nullptr;
    TInstallDir* parent =
        Open(dirs, root, cut == std::string::npos ? std::string() : key.substr(0, cut), target, create);
    if (!parent) return nullptr;
    std::optional<std::string> host = parent->Find(name);
    if (!host) {
      if (!target || !create) return nullptr;
      // name comes from the key, so a directory made here is named in capitals however subDir was
      // spelled.
      host = dos::Cp437ToHost(name);
      dos::PassFileChangePoint();
      if (::mkdirat(parent->Fd(), host->c_str(), 0777) == 0) {
        made = true;
        parent->Added(*host);
        parent->Changed();
      } else if (errno == EEXIST) {
        // The entry exists although the list lacked it; whether it is a directory is left to
        // openat below.
        parent->Added(*host);
      } else {
        return nullptr;
      }
    }
    // Below the root nothing but a real directory is entered.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (target ? O_NOFOLLOW : 0);
    do fd = ::openat(parent->Fd(), host->c_str(), flags);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return nullptr;
  return (dirs[key] = std::make_unique<TInstallDir>(fd, made)).get();
}

bool TInstallDirs::Sync() {
  bool ok = true;
  // Every target directory is opened through its parents, so without a root entry there is nothing
  // to sync.
  const auto root = target_.find(std::string());
  // The new files' data was not synced file by file, which would wait for
  // the disk once per file; one sync of their file system does it for all.
  if (root != target_.end() && ::syncfs(root->second->Fd()) != 0) ok = false;
  for (const auto& [key, dir] : target_)
    if (dir->IsChanged() && ::fsync(dir->Fd()) != 0) ok = false;
  return ok;
}
