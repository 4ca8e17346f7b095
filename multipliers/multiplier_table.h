// The official table of municipal multipliers, as the statistical offices
// publish it every year (one row per municipality: the official key, the
// name, the land and property tax multipliers A and B, the trade-tax
// multiplier), read into the keys and multiplier texts of the store.
//
// The separator (";", "," or tab) and the encoding are found out; lines
// above the table are skipped up to the header, which names a column for
// the municipality ("Gemeinde" or "Name") and one for the trade-tax
// multiplier ("Gewerbesteuer" or "Hebesatz"), or the columns the caller
// names. The header may take several rows, as in the offices' downloads: a
// row of groups ("Grundsteuer A", "Gewerbesteuer") over a row of units
// ("Hebesatz in %"); they are read as one. A column about the land and
// property taxes or an amount in euros is never taken for the multiplier, and where
// several columns remain, none is: the caller is shown them to choose.
// Names become keys as the maintenance dialog makes them.
//
// The file is read row by row; only the two columns of each row are kept.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "multipliers/table_bytes.h"
#include "multipliers/table_text.h"

struct TMultiplierTableOptions {
  // Empty: found by the usual column names; digits only: the column's
  // number, counted from 1; else (in the table's encoding) a header equal
  // to, else containing, the text.
  std::string nameColumn;
  std::string multiplierColumn;
};

struct TMultiplierRow {
  int line = 0;
  std::string key;         // code page 437, as MultiplierKey makes it
  std::string multiplier;  // whole percent, digits only
  std::string name;        // as the file has it (UTF-8), for messages
};

// A row left out: its line, the name as the file has it (UTF-8, since it may
// have no code page 437 form; cut to a readable length) and why, in German
// (code page 437).
struct TMultiplierConflict {
  int line = 0;
  std::string name;
  std::string reason;
};

// A name longer than a key whose part before the comma would make one
// ("Brandenburg an der Havel, Stadt"): a conflict, unless the import finds
// that part among the entries of the store.
struct TMultiplierLongName {
  int line = 0;
  std::string name;     // as the file has it (UTF-8)
  std::string partKey;  // of the part before the comma, code page 437
  std::string multiplier;
};

// A column that could hold the trade-tax multiplier: its number (from 1)
// and its header (UTF-8, cut to a readable length).
struct TMultiplierColumnCandidate {
  int number = 0;
  std::string header;
};

struct TMultiplierTable {
  // False when no header with one column for the multiplier was found; the
  // rows are then empty.
  bool found = false;
  // The file could not be read to its end.
  bool readError = false;
  TTableEncoding encoding = TTableEncoding::Utf8;
  char separator = ';';
  int headerLine = 0;      // the header's first line
  int headerLastLine = 0;  // and its last
  std::string nameHeader, multiplierHeader;  // UTF-8, as in the file
  int nameColumn = 0, multiplierColumn = 0;  // their numbers, from 1
  // When a header was found but several columns could be the multiplier's
  // (found is then false).
  std::vector<TMultiplierColumnCandidate> candidates;
  // One row per key, in file order (in blocks: a table of very many rows
  // never needs them twice while it grows).
  std::deque<TMultiplierRow> rows;
  // In line order; the first kMaxListedConflicts of them, the others only
  // counted (a file of a million rows that are no table needs no list).
  std::vector<TMultiplierConflict> conflicts;
  int unlistedConflicts = 0;
  // The keys whose rows were all left out for their different multipliers.
  std::vector<std::string> conflictingKeys;
  // In line order; each is also among the conflicts.
  std::vector<TMultiplierLongName> longNames;
  int skipped = 0;     // rows with no figure ("", "-", ".", "x")
  int duplicates = 0;  // further rows with a key and figure already taken
};

inline constexpr std::size_t kMaxListedConflicts = 1000;

// A conflict into the table's list (or its count beyond it); Sort brings the
// list into line order.
void AddMultiplierConflict(TMultiplierTable& table, TMultiplierConflict conflict);
void SortMultiplierConflicts(TMultiplierTable& table);
inline std::size_t MultiplierConflictCount(const TMultiplierTable& table) {
  return table.conflicts.size() + static_cast<std::size_t>(table.unlistedConflicts);
}

TMultiplierTable ReadMultiplierTable(TTableBytes& bytes, const TMultiplierTableOptions& options);
TMultiplierTable ReadMultiplierTable(const std::string& bytes,
                                     const TMultiplierTableOptions& options);
