// Small file-system and stream routines, and the packed current time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TStream;

// One counted string from the stream; dest becomes its text, or the empty
// string for a nil string.
void ReadStreamString(TStream& stream, std::string& dest);

// Erases every entry of the host directory dir (build it with
// dos::FindExisting) that matches the code page 437 mask and is not a
// directory, whatever its attributes. An entry that cannot be erased is left
// and the rest are still tried; nothing is reported.
void DeleteFiles(const std::string& dir, std::string_view mask);

// The current local date and time in the packed DOS form.
uint32_t PackedNow();
