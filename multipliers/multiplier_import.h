// The import of the official multiplier table into HEBESATZ.DAT (the
// tarvoimport program):
//
//   tarvoimport PROGRAMDIR FILE [--dry-run] [--name-column TEXT|NUMBER]
//               [--multiplier-column TEXT|NUMBER]
//
// An entry already in the store gets the file's multiplier and a new change
// stamp and keeps its reference count; a new one starts with count 0;
// nothing is deleted. An official name with a suffix ("Stuttgart,
// Landeshauptstadt") whose part before the comma is an entry of the store
// (STUTTGART) updates that entry, when no other row of the table has that
// part; so does a name too long for a key of its own. --dry-run reads and reports the same, names every entry it would add
// or change, and changes nothing. All entries are written with one flush and the file is
// then compacted as the program does at its end, through HEBESATZ.$$$ and a
// rename. No other file of the program directory is touched, and nothing at
// all while a tarvopg holds the directory.
//
// Returns the exit code: 0 when everything was taken over, 2 when rows were
// left out as conflicts (listed with their line numbers), 1 when nothing
// was done (a wrong call, a file that cannot be read or has no header row or
// several columns that could be the multiplier's, a program directory in use
// or a multiplier file that is damaged or cannot be written).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "multipliers/multiplier_entry.h"
#include "multipliers/multiplier_table.h"

int RunMultiplierImport(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err);

// An entry to be added or changed, for the dry run's list.
struct TMultiplierImportChange {
  std::string key;  // code page 437
  std::string before, after;
  bool added = false;
};

// A row taken for an entry by the part of its name before the comma.
struct TMultiplierImportMatch {
  int line = 0;
  std::string name;  // as the file has it (UTF-8)
  std::string key;   // the entry's, code page 437
};

struct TMultiplierImportPlan {
  int added = 0, changed = 0, unchanged = 0;
  // What is to be put, key and entry, in the table's order.
  std::vector<std::pair<std::string, TMultiplierEntry>> entries;
  std::vector<TMultiplierImportChange> changes;  // beside entries
  std::vector<TMultiplierImportMatch> matches;   // in the table's order
};

// Compares the table with the open store (or with an empty one when none is
// open). Rows beyond the store's capacity become conflicts of the table.
TMultiplierImportPlan PlanMultiplierImport(TMultiplierTable& table, std::uint32_t stamp);
