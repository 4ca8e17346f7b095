// Telling the user that a file could not be written: its name, why (a full
// disk, a write-protected one ...) and what that means for the data.
#pragma once

#include <string>
#include <string_view>

// A few German words (code page 437) for why a write failed: from the
// system's error number when one is known (0: none), else from the DOS code
// (0 too: a failure of the program's own, a plain "Schreibfehler").
std::string WriteFailureReason(int osError, int dosCode);

// The message box text: "Die Datei NAME kann nicht geschrieben werden:
// REASON.", then on a line of its own what it means (code page 437).
std::string CannotWriteMessage(std::string_view fileName, std::string_view reason,
                               std::string_view consequence);

// The DOS name of a host path's file, for a message (code page 437).
std::string FileNameForMessage(const std::string& hostPath);
