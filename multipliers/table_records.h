// The records of a separated-values table: fields split at the separator,
// a field in double quotes may hold separators and line breaks, "" inside
// it is one quote. Lines end with CR LF, LF or CR alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TTableRecord {
  int line = 0;  // where the record starts, counted from 1
  std::vector<std::u32string> fields;
};

std::vector<TTableRecord> SplitTableRecords(std::u32string_view text, char32_t separator);
