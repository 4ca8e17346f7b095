// Drive letters for paths typed in DOS form ("C:\TARVO\DATEN"). Each letter
// maps to a host directory that stands for the drive's root; an unmapped
// letter is a drive that is not ready. Each drive keeps its own current
// directory, as DOS did.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class DriveTable {
 public:
  // No drive mapped; the current drive is C.
  DriveTable() = default;

  // A: the installer's directory (the distribution medium), C: the user's
  // home directory, then the lines "D=/mnt/data" of DRIVES.INI in
  // installerDir, which may also move A: and C:.
  static DriveTable Standard(const std::string& installerDir);

  // letter A..Z in either case; an empty root removes the mapping.
  void Map(char letter, std::string hostRoot);
  // Reads "X=/host/dir" lines; blank lines and lines starting with ";" or
  // "#" are skipped, so are lines that are not of that form. Returns the
  // number of drives mapped, -1 when the file cannot be read.
  int LoadDrivesIni(const std::string& path);

  bool IsReady(char letter) const;
  std::string Root(char letter) const;

  char CurrentDrive() const { return current_; }
  int SetCurrentDrive(char letter);

  // The drive's current directory in DOS form ("C:\TARVO"); drive 0 is the
  // current drive.
  int GetDir(char letter, std::string& dosDir) const;
  // Changes the current directory of the drive named in dosPath (the
  // current drive if none), and makes that drive current. The directory
  // must exist.
  int ChDir(std::string_view dosPath);

  // The host path a DOS path (code page 437) stands for: a drive letter is
  // optional, "\" and "/" both separate, a relative path starts at the
  // drive's current directory and ".." never climbs above the drive's root.
  // Each component that exists on the host is found ignoring case; the rest
  // are given in capitals (see FindExisting).
  int ToHostPath(std::string_view dosPath, std::string& hostPath) const;

  // Bytes of the drive's file system; drive 0 is the current drive, 1 is A.
  // -1 for a drive that is not ready.
  int64_t DiskSize(uint8_t drive) const;
  int64_t DiskFree(uint8_t drive) const;

 private:
  struct Drive {
    std::string root;              // host directory; empty when unmapped
    std::vector<std::string> cwd;  // components below the root, in capitals
  };
  static int Index(char letter);
  // Splits dosPath into its drive index and the absolute list of components.
  int Parse(std::string_view dosPath, int& drive, std::vector<std::string>& parts) const;
  std::string HostOf(int drive, const std::vector<std::string>& parts) const;
  int DriveOfNumber(uint8_t drive) const;

  std::array<Drive, 26> drives_{};
  char current_ = 'C';
};

}  // namespace dos
