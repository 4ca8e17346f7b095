/*
 * Walks the text once, gathering characters into a field until a separator or line end moves it
 * into the current record. Inside quotes both are plain content, and only the line count goes on.
 */
#include "multipliers/table_records.h"

std::vector<TTableRecord> SplitTableRecords(std::u32string_view text, char32_t separator) {
  std::vector<TTableRecord> records;
  TTableRecord record;
  std::u32string field;
  int line = 1;
  bool quoted = false;
  bool inRecord = false;
  record.line = line;

  auto endField = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
  };
  auto endRecord = [&] {
    endField();
    records.push_back(std::move(record));
    record = TTableRecord();
    inRecord = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool lineEnd = c == U'\n' || c == U'\r';
    // Steps over the LF of a CR LF, which would otherwise end a second, empty record and count the
    // line twice.
    if (lineEnd && c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    if (!inRecord) {
      record.line = line;
      inRecord = true;
    }
    if (quoted) {
      if (c == U'"') {
        if (i + 1 < text.size() && text[i + 1] == U'"') {
          field.push_back(U'"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field.push_back(lineEnd ? U'\n' : c);
      }
      if (lineEnd) ++line;
      continue;
    }
    if (lineEnd) {
      endRecord();
      ++line;
    } else if (c == separator) {
      endField();
    } else if (c == U'"' && field.find_first_not_of(U' ') == std::u32string::npos) {
      // A quote opens a quoted field only at its start (blanks before it
      // are dropped); inside an unquoted field it is a plain character.
      field.clear();
      quoted = true;
    } else {
      field.push_back(c);
    }
  }
  // Closes a last line that has no line end, or a quote still open; after a final line end outside
  // quotes no record is left to close.
  if (inRecord) endRecord();
  return records;
}
