// What a writer killed half-way leaves beside the files it was replacing:
// the packed copies of the multiplier and printer driver files
// (HEBESATZ.$$$, TARVODR.$$$) and the temporary files of the settings,
// desktop, master and tax data files of either computation (the file's
// name, a dot and six letters or digits). They are removed at start, while the program holds
// the directory's lock, so that no running writer can lose its file.
#pragma once

#include <string>

// Removes them from the program directory and its company directories;
// anything else, however it is named, stays. Returns how many were removed.
int RemoveStaleTempFiles(const std::string& programDir);
