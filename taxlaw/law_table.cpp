/*
 * Finds the constants for a year, falling back to the first or last row and flagging it.
 */
#include "taxlaw/law_table.h"

TLawLookup LookUpLaw(int year) {
  TLawLookup result;
  result.Row = &kLawTable[0];
  result.BeforeTable = year < kLawTable[0].FromYear;
  // Relies on ascending FromYear, since the last match wins: 2019 passes 2008 and 2009 and ends at
  // 2010.
  for (const TLawRow& row : kLawTable)
    if (row.FromYear <= year) result.Row = &row;
  result.BeyondTable = year > kLawKnownUntil;
  return result;
}

std::span<const TLawRow> LawTable() { return kLawTable; }
