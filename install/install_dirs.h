// The directories one installation run reads from and writes into, each
// opened once and kept open for the run.
//
// A directory's names are read once and then kept up to date by the copy
// itself, so that finding a file ignoring letter case (as DOS did) costs no
// further read of the directory; a directory the run made itself is known
// to be empty and never read. Files are opened, renamed and erased relative
// to their directory's descriptor, and every directory below the target is
// entered without following a link: a link planted there, or anything else
// that is not a real directory, is refused as a target that cannot be made.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TInstallDir {
 public:
  TInstallDir(int fd, bool madeEmpty);
  ~TInstallDir();
  TInstallDir(const TInstallDir&) = delete;
  TInstallDir& operator=(const TInstallDir&) = delete;

  int Fd() const { return fd_; }
  // The host name of the entry Name (code page 437) ignoring letter case:
  // the entry of exactly that name first, else the first that matches.
  std::optional<std::string> Find(std::string_view name);
  // The host name to use for Name: the existing entry's, or Name as given.
  std::string HostName(std::string_view name);
  // What the run did to the directory, for the names and for the sync.
  void Added(const std::string& hostName);
  void Removed(const std::string& hostName);
  void Changed() { changed_ = true; }
  bool IsChanged() const { return changed_; }

 private:
  void ReadNames();

  int fd_;
  bool namesRead_;
  bool changed_ = false;
  std::unordered_set<std::string> names_;
  // The spellings of each name in DOS capitals, in the order they were
  // found; the first wins, as in a search of the directory.
  std::unordered_map<std::string, std::vector<std::string>> byCapitals_;
};

class TInstallDirs {
 public:
  // The roots in DOS form: the source directory and the target directory
  // the user confirmed.
  TInstallDirs(std::string sourceRoot, std::string targetRoot);
  ~TInstallDirs();
  TInstallDirs(const TInstallDirs&) = delete;
  TInstallDirs& operator=(const TInstallDirs&) = delete;

  // SubDir below the source root ("BEISPIEL\DRUCKER", "" for the root), or
  // nullptr when it cannot be opened.
  TInstallDir* Source(std::string_view subDir);
  // SubDir below the target root. The root is made when missing; each
  // level below it is made when missing and must be a real directory.
  // nullptr when a level cannot be made or entered, or is not a real
  // directory; a later call tries again.
  TInstallDir* Target(std::string_view subDir, bool create = true);
  // Makes what the run changed durable: the files' data on the target's
  // file system, and each directory a file was renamed or a directory made
  // in, once the last rename is done. False when a sync failed.
  bool Sync();

 private:
  TInstallDir* Open(std::map<std::string, std::unique_ptr<TInstallDir>>& dirs,
                    const std::string& root, std::string_view subDir, bool target, bool create);

  std::string sourceRoot_, targetRoot_;
  std::map<std::string, std::unique_ptr<TInstallDir>> source_, target_;
};
