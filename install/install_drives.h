// The installer's drives: A: is the directory it runs from, C: the user's
// home directory, DRIVES.INI beside it maps more letters. The target path
// is typed in DOS form and reaches the host through this table.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"

dos::DriveTable& InstallDrives();

// Sets up the standard table for the installer in the host directory
// installerDir and returns the source directory in DOS form ("A:\"): the
// root of the drive that stands for installerDir, which is A: unless
// DRIVES.INI moved it (then A: is given back to the installer).
std::string SetUpInstallDrives(const std::string& installerDir);

// The host path of a DOS path, or empty when its drive is not ready.
std::string HostPathOf(std::string_view dosPath);

// Makes every directory of Path, level by level; directories made before a
// failing level stay. The current directories are as they were afterwards.
bool CreatePath(const std::string& path);
// An entry that is not a directory exists under that name.
bool FileExistsAt(const std::string& path);
bool DirExists(const std::string& path);
bool DriveReady(char letter);
// Whether the DOS path and the host directory are the same directory on
// the host, however they are spelled (symlinks, "..", another letter).
bool SameHostDir(std::string_view dosPath, const std::string& hostDir);
