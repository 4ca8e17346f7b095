// The records of a separated-values table: fields split at the separator,
// a field in double quotes may hold separators and line breaks, "" inside
// it is one quote. Lines end with CR LF, LF or CR alone.
//
// A record keeps at most kMaxTableColumns fields and a field at most
// kMaxTableFieldChars characters; a field cut there ends in
// kTableFieldCutMark, so that it can never pass for a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "multipliers/table_bytes.h"
#include "multipliers/table_text.h"

inline constexpr std::size_t kMaxTableColumns = 1000;
inline constexpr std::size_t kMaxTableFieldChars = 256;
inline constexpr char32_t kTableFieldCutMark = U'\u2026';

struct TTableRecord {
  int line = 0;  // where the record starts, counted from 1
  std::vector<std::u32string> fields;
};

// Takes the text character by character and hands out each record as it
// ends.
class TTableRecordSplitter {
 public:
  explicit TTableRecordSplitter(char32_t separator) : separator_(separator) {}
  // Only the fields at these positions keep their text (the others stay
  // empty, none after the last is kept); empty: all of them.
  void KeepOnly(std::vector<std::size_t> columns);
  // True when c ended a record, which is then in record.
  bool Put(char32_t c, TTableRecord& record);
  // The end of the text: true when a last record was open.
  bool Finish(TTableRecord& record);

 private:
  void AddChar(char32_t c);
  void EndField();
  void EndRecord(TTableRecord& out);

  char32_t separator_;
  std::vector<bool> keep_;
  TTableRecord record_;
  std::size_t fields_ = 0;  // of record_, ended so far
  std::u32string field_;
  int line_ = 1;
  bool inRecord_ = false, quoted_ = false;
  bool fieldBlank_ = true;      // nothing but blanks in the field so far
  bool afterCr_ = false;        // an LF now ends nothing
  bool quoteInQuotes_ = false;  // a quote inside quotes: doubled, or the end
};

std::vector<TTableRecord> SplitTableRecords(std::u32string_view text, char32_t separator);

// The records of a table file, read and decoded piece by piece.
class TTableRecordReader {
 public:
  TTableRecordReader(TTableBytes& bytes, const TTableForm& form, char32_t separator);
  void KeepOnly(std::vector<std::size_t> columns) { splitter_.KeepOnly(std::move(columns)); }
  // False at the end of the file (or where it could not be read further).
  bool Next(TTableRecord& record);
  bool ReadError() const { return readError_; }

 private:
  bool Fill();

  TTableBytes& bytes_;
  TTableDecoder decoder_;
  TTableRecordSplitter splitter_;
  std::uint64_t pos_;
  std::string raw_;
  std::u32string text_;
  std::size_t used_ = 0;
  bool atEnd_ = false, finished_ = false, readError_ = false;
};
