/*
 * Cuts decoded characters into records with a state machine that keeps its state between
 * characters, so the text may arrive in pieces of any size. The reader fetches bytes, decodes them
 * and feeds the splitter until a record ends; that record is then swapped with the caller's. After
 * the last character Finish hands out a record that had no line end.
 */
#include "multipliers/table_records.h"

namespace {

constexpr std::size_t kPieceBytes = 64u << 10;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\t'; }

}  // namespace

void TTableRecordSplitter::KeepOnly(std::vector<std::size_t> columns) {
  keep_.clear();
  for (const std::size_t c : columns) {
    if (c >= kMaxTableColumns) continue;
    if (keep_.size() <= c) keep_.resize(c + 1, false);
    keep_[c] = true;
  }
}

void TTableRecordSplitter::AddChar(char32_t c) {
  // Noted even for a column that is not kept: otherwise the quote in 5" Zoll would open a quoted
  // field there and swallow the separators after it.
  if (c != U' ') fieldBlank_ = false;
  const std::size_t column = fields_;
  if (!keep_.empty() && (column >= keep_.size() || !keep_[column])) return;
  if (field_.size() < kMaxTableFieldChars) {
    field_.push_back(c);
  } else if (field_.size() == kMaxTableFieldChars && !IsBlank(c)) {
    // Blanks after a name are dropped anyway; anything else makes it long.
    field_.push_back(kTableFieldCutMark);
  }
}

void TTableRecordSplitter::EndField() {
  const std::size_t column = fields_;
  // With columns 0 and 3 kept, keep_ has 4 entries: fields 1 and 2 still end, as empty ones, so
  // that positions stay true, and later fields are dropped.
  const bool wanted = keep_.empty() ? column < kMaxTableColumns : column < keep_.size();
  if (wanted) {
    // The strings of the record handed out before are used again.
    if (fields_ < record_.fields.size())
      record_.fields[fields_].assign(field_);
    else
      record_.fields.push_back(field_);
    ++fields_;
  }
  field_.clear();
  fieldBlank_ = true;
}

void TTableRecordSplitter::EndRecord(TTableRecord& out) {
  EndField();
  // Cuts off fields left over from an earlier, longer record.
  record_.fields.resize(fields_);
  std::swap(out, record_);
  fields_ = 0;
  inRecord_ = false;
}

bool TTableRecordSplitter::Put(char32_t c, TTableRecord& record) {
  const bool lineEnd = c == U'\n' || c == U'\r';
  if (afterCr_) {
    afterCr_ = false;
    // The LF of a CR LF must go before a record is opened below, or it would yield an empty one.
    if (c == U'\n') return false;
  }
  if (quoteInQuotes_) {
    quoteInQuotes_ = false;
    if (c == U'"') {
      AddChar(U'"');
      return false;
    }
    quoted_ = false;
  }
  if (!inRecord_) {
    record_.line = line_;
    inRecord_ = true;
  }
  if (c == U'\r') afterCr_ = true;
  if (quoted_) {
    if (c == U'"') {
      quoteInQuotes_ = true;
    } else {
      AddChar(lineEnd ? U'\n' : c);
    }
    if (lineEnd) ++line_;
    return false;
  }
  if (lineEnd) {
    EndRecord(record);
    ++line_;
    return true;
  }
  if (c == separator_) {
    EndField();
  } else if (c == U'"' && fieldBlank_) {
    // A quote opens a quoted field only at its start (blanks before it
    // are dropped); inside an unquoted field it is a plain character.
    field_.clear();
    quoted_ = true;
  } else {
    AddChar(c);
  }
  return false;
}

bool TTableRecordSplitter::Finish(TTableRecord& record) {
  quoteInQuotes_ = false;
  if (!inRecord_) return false;
  EndRecord(record);
  return true;
}

std::vector<TTableRecord> SplitTableRecords(std::u32string_view text, char32_t separator) {
  std::vector<TTableRecord> records;
  TTableRecordSplitter splitter(separator);
  TTableRecord record;
  for (const char32_t c : text)
    if (splitter.Put(c, record)) records.push_back(std::move(record));
  if (splitter.Finish(record)) records.push_back(std::move(record));
  return records;
}

// Keeps only a reference to bytes, which must outlive the reader.
TTableRecordReader::TTableRecordReader(TTableBytes& bytes, const TTableForm& form,
                                       char32_t separator)
    : bytes_(bytes), decoder_(form), splitter_(separator), pos_(form.skip) {}

bool TTableRecordReader::Fill() {
  text_.clear();
  used_ = 0;
  if (atEnd_) return false;
  raw_.resize(kPieceBytes);
  const long n = bytes_.ReadAt(pos_, raw_.data(), raw_.size());
  if (n <= 0) {
    readError_ = n < 0;
    atEnd_ = true;
    decoder_.Finish(text_);
    return !text_.empty();
  }
  pos_ += static_cast<std::uint64_t>(n);
  decoder_.Decode(std::string_view(raw_.data(), static_cast<std::size_t>(n)), text_);
  // True even when the piece held just part of a character and gave no text; Next then reads on.
  return true;
}

bool TTableRecordReader::Next(TTableRecord& record) {
  for (;;) {
    while (used_ < text_.size())
      if (splitter_.Put(text_[used_++], record)) return true;
    if (!Fill() && used_ >= text_.size()) {
      if (finished_) return false;
      // Further calls return false without finishing the splitter again.
      finished_ = true;
      return splitter_.Finish(record);
    }
  }
}
