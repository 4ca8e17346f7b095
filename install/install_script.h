// The installation script INSTALL.INI: a resource file whose one entry
// "INSTALLDATA" names the product and lists the files to install.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

inline constexpr uint16_t kInstallFileTypeId = 3924;
inline constexpr uint16_t kInstallDataTypeId = 3925;

// One file: the same name on both sides, below SubDir of the source and of
// the target directory.
class TInstallFile : public TObject {
 public:
  TInstallFile() = default;
  TInstallFile(std::string aFileName, std::string aSubDir, int32_t aFileSize, bool aRequired);
  explicit TInstallFile(TStream& s);
  void Store(TStream& s) const;

  // A name that stays inside its directory and a relative subdirectory
  // without "." or ".." components, so that no script can write outside
  // the target.
  bool StaysInside() const;

  std::string FileName;
  std::string SubDir;
  int32_t FileSize = 0;
  uint8_t Required = 0;
};

class TInstallData : public TObject {
 public:
  TInstallData() = default;
  explicit TInstallData(TStream& s);
  void Store(TStream& s) const;

  // FileCount within the entries, every visited entry a TInstallFile that
  // stays inside the target and has a size of at least 0.
  bool Usable() const;
  // Entry i of 0..FileCount-1; only valid on a usable script.
  const TInstallFile& File(int i) const;
  // Appends an entry and counts it.
  void AddFile(std::unique_ptr<TInstallFile> file);

  std::string FirstText;
  std::string ProductName;
  std::string ProductSuffix;
  std::string DefaultTargetDir;
  std::string RightsHolder;
  int16_t FileCount = 0;
  std::unique_ptr<TCollection> Files;
};

// The script read at start-up; nullptr before and after.
extern std::unique_ptr<TInstallData> InstallData;

// Registers 3924 and 3925 (and the collections, which the script needs);
// calling it again is harmless.
void RegisterInstallTypes();

// Reads INSTALL.INI from the host directory sourceDir (the name found
// ignoring letter case). True when InstallData holds a usable script.
// Stream error reporting is switched off for the rest of the run: every
// file the installer touches may fail and is tested by the caller.
bool ReadInstallScript(const std::string& sourceDir);
// The same from a stream that holds the script.
bool ReadInstallScriptFrom(std::unique_ptr<TStream> stream);
void DisposeInstallScript();

// Writes a script with the single key "INSTALLDATA"; false when the file
// cannot be written.
bool WriteInstallScript(const TInstallData& data, const std::string& hostPath);
