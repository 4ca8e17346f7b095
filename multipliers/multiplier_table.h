// The official table of municipal multipliers, as the statistical offices
// publish it every year (one row per municipality: the official key, the
// name, the land and property tax multipliers A and B, the trade-tax
// multiplier), read into the keys and multiplier texts of the store.
//
// The separator (";", "," or tab) and the encoding are found out; lines
// above the table are skipped up to the header row, which names a column
// for the municipality ("Gemeinde" or "Name") and one for the trade-tax
// multiplier ("Gewerbesteuer" or "Hebesatz"), or the columns the caller
// names. Names become keys as the maintenance dialog makes them.
#pragma once

#include <string>
#include <vector>

#include "multipliers/table_text.h"

struct TMultiplierTableOptions {
  // Code page 437; empty: found by the usual column names.
  std::string nameColumn;
  std::string multiplierColumn;
};

struct TMultiplierRow {
  int line = 0;
  std::string key;         // code page 437, as MultiplierKey makes it
  std::string multiplier;  // whole percent, digits only
};

// A row left out: its line, the name as the file has it (UTF-8, since it may
// have no code page 437 form) and why, in German (code page 437).
struct TMultiplierConflict {
  int line = 0;
  std::string name;
  std::string reason;
};

struct TMultiplierTable {
  // False when no header row was found; the rest is then empty.
  bool found = false;
  TTableEncoding encoding = TTableEncoding::Utf8;
  char separator = ';';
  int headerLine = 0;
  std::string nameHeader, multiplierHeader;  // UTF-8, as in the file
  // One row per key, in file order.
  std::vector<TMultiplierRow> rows;
  // In line order.
  std::vector<TMultiplierConflict> conflicts;
  int skipped = 0;     // rows with no figure ("", "-", ".", "x")
  int duplicates = 0;  // further rows with a key and figure already taken
};

TMultiplierTable ReadMultiplierTable(const std::string& bytes,
                                     const TMultiplierTableOptions& options);
