// The text table: most titles, labels and messages of the program are text
// N of the string list "STRINGS" in TARVOPG.RES (current directory). The
// resource file stays open while the table is, because the list reads its
// strings from the file when they are asked for.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/string_list.h"

// The open table, nullptr before OpenTextTable and after CloseTextTable, and
// when the file holds no "STRINGS".
extern TStringList* TextTable;

// Opens the file read-only with a 1024-byte buffer under the stream error
// reporting as installed: a file that cannot be opened or read ends the
// program, naming fileName.
void OpenTextTable(const std::string& fileName);
void CloseTextTable();

// Text N; empty for a missing key, and while no table is open.
std::string Text(uint16_t key);
