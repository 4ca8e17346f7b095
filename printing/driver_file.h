// The driver file TARVODR.DRV in the program directory: a resource file of
// TPrinterDriver entries keyed by the definition's name in capitals, open
// from start-up to shut-down, and the one list of its keys that every
// driver picker shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"
#include "printing/printer_driver.h"

// The open driver file; nullptr when it was not there at start.
inline std::unique_ptr<TResourceFile> DriverFile;

// A copy of every key of DriverFile in key order, and the selection of the
// pickers. The list is replaced (the old one destroyed) after every addition
// and deletion, so nothing may keep a pointer to it across a change: list
// boxes are handed DriverNames.List afresh each time they are shown.
struct TDriverNames {
  std::unique_ptr<TStringCollection> List;  // nullptr while there is no DriverFile
  std::uint16_t Selection = 0;
};
inline TDriverNames DriverNames;

// Set by every addition, change and deletion; the file is then compacted at
// the end.
inline bool DriverFileChanged = false;

// The host path of TARVODR.DRV (found whatever its letter case on disk).
std::string DriverFilePath();
// Start-up: opens TARVODR.DRV for reading and writing. A missing or
// unreadable file is reported in an information box and leaves DriverFile
// nullptr; it is not created.
void OpenDriverFile();
// For "~N~eu" without a driver file: creates an empty TARVODR.DRV and opens
// it as OpenDriverFile would. False when it cannot be created.
bool CreateDriverFile();
// Shut-down: compacts the file through TARVODR.$$$ when DriverFileChanged,
// then closes it. TARVODR.DRV is only replaced by a completely written copy.
void CloseDriverFile();

// A new list of the keys of DriverFile, nullptr without a DriverFile.
std::unique_ptr<TStringCollection> BuildDriverNames();
// Rebuilds DriverNames.List from the file.
void RefreshDriverNames();

// The key of a definition name: UpperCaseDE, at most 40 characters.
std::string DriverKey(std::string_view name);
// The definition stored under key with the key put into its Name; nullptr
// without a DriverFile, for an unknown key or an entry that cannot be read.
std::unique_ptr<TPrinterDriver> GetDriver(const std::string& key);
// Stores the definition under key (an entry with that key is replaced), or
// deletes the entry; the index reaches the disk at once. False when the
// change could not be written: the user has been told, and the file and
// the names hold what the file holds, without the change.
bool PutDriver(const TPrinterDriver& driver, const std::string& key);
bool DeleteDriver(const std::string& key);
