#include "multipliers/multiplier_table.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>

#include "common/cp_literal.h"
#include "multipliers/multiplier_store.h"
#include "multipliers/table_records.h"

namespace {

constexpr char32_t kSeparators[] = {U';', U'\t', U','};
// Group rows above the row that completes the header, unit rows below it.
constexpr std::size_t kMaxRowsAbove = 3;
constexpr std::size_t kMaxRowsBelow = 3;

std::u32string Lower(std::u32string s) {
  for (char32_t& c : s) {
    if ((c >= U'A' && c <= U'Z') || c == U'Ä' || c == U'Ö' || c == U'Ü') c += 0x20;
  }
  return s;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\t'; }

std::u32string Trim(std::u32string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return std::u32string(s.substr(a, b - a));
}

bool Contains(const std::u32string& text, std::u32string_view word) {
  return text.find(word) != std::u32string::npos;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A cell of a data row: a key, a figure, a date.
bool IsNumber(const std::u32string& cell) {
  bool digit = false;
  for (const char32_t c : cell) {
    if (IsDigit(c)) {
      digit = true;
    } else if (!IsBlank(c) && c != U'.' && c != U',' && c != U'%' && c != U'-' && c != U'+') {
      return false;
    }
  }
  return digit;
}

// The words of a header in lower case, for the short forms "GrSt A" and
// "Hebesatz B" that a plain search would find in other words too.
std::vector<std::u32string> Words(const std::u32string& lowered) {
  std::vector<std::u32string> words(1);
  for (const char32_t c : lowered) {
    if (IsDigit(c) || (c >= U'a' && c <= U'z') || c >= 0xC0) {
      words.back().push_back(c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool NamesTradeTax(const std::u32string& h) {
  if (Contains(h, U"gewerbest") || Contains(h, U"gewst")) return true;
  const std::vector<std::u32string> w = Words(h);
  for (std::size_t i = 0; i + 1 < w.size(); ++i)
    if (w[i] == U"gew" && w[i + 1] == U"st") return true;  // "Gew.-St."
  return false;
}

bool NamesMultiplier(const std::u32string& h) {
  return Contains(h, U"hebesatz") || Contains(h, U"hebesätze");
}

// The official table also has the multipliers of the land and property
// taxes ("Grundsteuer A/B Hebesatz", "Hebesatz A", "GrSt B") and, in some
// editions, the revenue ("Gewerbesteuer Istaufkommen"), the base amounts
// ("Grundbetrag", "Messbetrag") and the levy ("Gewerbesteuerumlage"), in
// euros: never the column, though a small amount reads as a multiplier.
bool NamesAnotherFigure(const std::u32string& h) {
  for (const std::u32string_view word : {U"grundst", U"aufkommen", U"einnahme", U"ertrag",
                                         U"erträge", U"betrag", U"umlage", U"steuerkraft"})
    if (Contains(h, word)) return true;
  const std::vector<std::u32string> w = Words(h);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i].starts_with(U"grst") || w[i] == U"eur" || w[i] == U"euro" || w[i] == U"tsd")
      return true;
    if (w[i].starts_with(U"hebes") && i + 1 < w.size() && (w[i + 1] == U"a" || w[i + 1] == U"b"))
      return true;
  }
  return false;
}

// A column the user names: by its number, or by its header.
struct TWanted {
  std::u32string text;  // lower case; empty with a number or for "the usual"
  std::optional<std::size_t> number;
};

TWanted Wanted(const std::string& option) {
  TWanted w;
  const std::u32string text = Lower(Trim(DecodeTableText(option).text));
  if (!text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), IsDigit)) {
    std::size_t n = 0;
    for (const char32_t c : text) n = n * 10 + (c - U'0');
    // Column 0 is none.
    w.number = n == 0 ? kMaxTableColumns : n - 1;
  } else {
    w.text = text;
  }
  return w;
}

// A column by its number has a heading, or it is no header row that is
// read there (a title line, an empty line). Under a header of several rows
// the columns of the key and the name may have none: the rows of groups and
// units name only the figures.
std::optional<std::size_t> NumberedColumn(const std::vector<std::u32string>& headers,
                                          std::size_t number, bool severalRows) {
  if (number >= headers.size()) return std::nullopt;
  if (headers[number].empty() ? severalRows : !IsNumber(headers[number])) return number;
  return std::nullopt;
}

// The column a name given by the user means: one of exactly that name, else
// the first that contains it.
std::optional<std::size_t> NamedColumn(const std::vector<std::u32string>& headers,
                                       const std::u32string& wanted) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == wanted) return i;
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (Contains(headers[i], wanted)) return i;
  return std::nullopt;
}

// The municipality's name: a column called "...name", else one about the
// "Gemeinde" that is not its official key or number.
std::optional<std::size_t> NameColumn(const std::vector<std::u32string>& headers) {
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (Contains(headers[i], U"name")) return i;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::u32string& h = headers[i];
    if (Contains(h, U"gemeinde") && !Contains(h, U"schl") && !Contains(h, U"kennz") &&
        !Contains(h, U"nummer") && !Contains(h, U"nr"))
      return i;
  }
  return std::nullopt;
}

// The columns naming the trade-tax multiplier best: both the tax and the
// multiplier, else one of them.
std::vector<std::size_t> MultiplierColumns(const std::vector<std::u32string>& headers,
                                           std::size_t nameColumn) {
  std::vector<std::size_t> best;
  int bestScore = 0;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::u32string& h = headers[i];
    if (i == nameColumn || NamesAnotherFigure(h)) continue;
    const int score = (NamesTradeTax(h) ? 2 : 0) + (NamesMultiplier(h) ? 1 : 0);
    if (score == 0 || score < bestScore) continue;
    if (score > bestScore) best.clear();
    best.push_back(i);
    bestScore = score;
  }
  return best;
}

// A header the user names: the columns of exactly that header, else those
// containing it, of which a land tax or revenue column only when nothing
// else is left.
std::vector<std::size_t> NamedMultiplierColumns(const std::vector<std::u32string>& headers,
                                                const std::u32string& wanted,
                                                std::size_t nameColumn) {
  std::vector<std::size_t> exact, containing, plausible;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (i == nameColumn) continue;
    if (headers[i] == wanted) exact.push_back(i);
    if (!Contains(headers[i], wanted)) continue;
    containing.push_back(i);
    if (!NamesAnotherFigure(headers[i])) plausible.push_back(i);
  }
  if (!exact.empty()) return exact;
  return plausible.empty() ? containing : plausible;
}

struct TColumns {
  std::optional<std::size_t> name;
  std::vector<std::size_t> multiplier;  // more than one: undecided
  bool Found() const { return name && !multiplier.empty(); }
  bool Unique() const { return name && multiplier.size() == 1; }
};

TColumns FindColumns(const std::vector<std::u32string>& text, const TWanted& name,
                     const TWanted& multiplier, bool severalRows) {
  std::vector<std::u32string> headers;
  for (const std::u32string& t : text) headers.push_back(Lower(t));
  TColumns c;
  c.name = name.number        ? NumberedColumn(headers, *name.number, severalRows)
           : name.text.empty() ? NameColumn(headers)
                               : NamedColumn(headers, name.text);
  if (!c.name) return c;
  if (multiplier.number) {
    if (auto m = NumberedColumn(headers, *multiplier.number, false); m && *m != *c.name)
      c.multiplier.push_back(*m);
  } else if (multiplier.text.empty()) {
    c.multiplier = MultiplierColumns(headers, *c.name);
  } else {
    c.multiplier = NamedMultiplierColumns(headers, multiplier.text, *c.name);
  }
  return c;
}

// The text of a header of several rows, per column: its words from every
// row, top to bottom. A heading in a row above the last spans the empty
// cells to its right that have a heading below (the columns of its group).
std::vector<std::u32string> HeaderText(const std::vector<TTableRecord>& rows) {
  std::size_t width = 0;
  for (const TTableRecord& r : rows) width = std::max(width, r.fields.size());
  std::vector<std::vector<std::u32string>> cells;
  for (const TTableRecord& r : rows) {
    cells.emplace_back(width);
    for (std::size_t j = 0; j < r.fields.size(); ++j) cells.back()[j] = Trim(r.fields[j]);
  }
  auto headingBelow = [&](std::size_t k, std::size_t j) {
    for (std::size_t b = k + 1; b < cells.size(); ++b)
      if (!cells[b][j].empty()) return true;
    return false;
  };
  std::vector<std::u32string> text(width);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    std::u32string span;
    for (std::size_t j = 0; j < width; ++j) {
      if (!cells[k][j].empty()) {
        span = cells[k][j];
      } else if (span.empty() || !headingBelow(k, j)) {
        span.clear();
        continue;
      }
      if (!text[j].empty()) text[j] += U' ';
      text[j] += span;
      if (k + 1 == cells.size()) span.clear();
    }
  }
  return text;
}

bool IsEmptyRow(const TTableRecord& r) {
  return std::all_of(r.fields.begin(), r.fields.end(),
                     [](const std::u32string& f) { return Trim(f).empty(); });
}

bool HasNumber(const TTableRecord& r) {
  return std::any_of(r.fields.begin(), r.fields.end(), IsNumber);
}

// A row of group headings above the header's last row: text beyond its
// first cell (a title line has text in its first cell only) and no figure.
bool CanBeAboveHeader(const TTableRecord& r) {
  if (HasNumber(r)) return false;
  for (std::size_t j = 1; j < r.fields.size(); ++j)
    if (!Trim(r.fields[j]).empty()) return true;
  return false;
}

// A unit or heading in the multiplier's column ("Hebesatz in %", "v.H."),
// which no row of a municipality has there.
bool NamesUnit(const TTableRecord& r, std::size_t column) {
  if (column >= r.fields.size()) return false;
  const std::u32string h = Lower(Trim(r.fields[column]));
  if (NamesMultiplier(h) || h == U"%" || h == U"in %") return true;
  const std::vector<std::u32string> w = Words(h);
  if (w.size() == 2 && w[0] == U"v" && w[1] == U"h") return true;
  return (w.size() == 1 || (w.size() == 2 && w[0] == U"in")) && w.back() == U"prozent";
}

// A row below it: no figure, and either no name (units) or the multiplier's
// heading where a municipality's row has its figure (a group row such as
// "Gemeinde" over "Schlüssel" and "Name" was the first to name both).
bool ContinuesHeader(const TTableRecord& r, std::size_t nameColumn, std::size_t multiplierColumn) {
  return !IsEmptyRow(r) && !HasNumber(r) &&
         (nameColumn >= r.fields.size() || Trim(r.fields[nameColumn]).empty() ||
          NamesUnit(r, multiplierColumn));
}

struct THeader {
  std::vector<TTableRecord> rows;
  std::vector<std::u32string> text;  // per column
  TColumns columns;
  std::optional<TTableRecord> next;  // the first row after it, read ahead
};

THeader ReadHeader(std::vector<TTableRecord> rows, const TWanted& name, const TWanted& multiplier) {
  THeader h;
  h.rows = std::move(rows);
  h.text = HeaderText(h.rows);
  h.columns = FindColumns(h.text, name, multiplier, h.rows.size() > 1);
  return h;
}

// The header is the first row with a column for the name and one for the
// multiplier, read with the group rows above it where they decide what the
// row alone does not (or otherwise), and with the unit rows below it.
std::optional<THeader> FindHeader(TTableRecordReader& reader, const TWanted& name,
                                  const TWanted& multiplier) {
  std::deque<TTableRecord> above;
  TTableRecord record;
  while (reader.Next(record)) {
    std::optional<THeader> header;
    THeader alone = ReadHeader({record}, name, multiplier);
    // A row with a figure is a municipality's, never the last of a header
    // whose other rows are above it.
    if (!above.empty() && !HasNumber(record)) {
      std::vector<TTableRecord> rows(above.begin(), above.end());
      rows.push_back(record);
      THeader together = ReadHeader(std::move(rows), name, multiplier);
      // A title line above the table that the separator happens to cut
      // (a comma in it) must not add its words to an undisputed header.
      const bool same = alone.columns.Unique() && together.columns.Unique() &&
                        alone.columns.multiplier == together.columns.multiplier &&
                        alone.columns.name == together.columns.name;
      if (!same &&
          (together.columns.Unique() || (together.columns.Found() && !alone.columns.Unique())))
        header = std::move(together);
    }
    if (!header && alone.columns.Found()) header = std::move(alone);
    if (!header) {
      if (CanBeAboveHeader(record)) {
        above.push_back(std::move(record));
        if (above.size() > kMaxRowsAbove) above.pop_front();
      } else {
        above.clear();
      }
      continue;
    }
    for (std::size_t below = 0; below < kMaxRowsBelow && reader.Next(record); ++below) {
      if (ContinuesHeader(record, *header->columns.name,
                          header->columns.multiplier.front())) {
        std::vector<TTableRecord> rows = header->rows;
        rows.push_back(record);
        THeader longer = ReadHeader(std::move(rows), name, multiplier);
        if (longer.columns.Found()) {
          header = std::move(longer);
          continue;
        }
      }
      header->next = std::move(record);
      break;
    }
    return header;
  }
  return std::nullopt;
}

enum class TFigure { Value, NoFigure, Unreadable };

// "400", "400 %", "400,0" are the whole percent 400; the statistical marks
// for "no figure" are an empty cell, "-", "." and "x" (and the dash a
// spreadsheet makes of "-").
TFigure ReadFigure(const std::u32string& cell, std::string& digits) {
  std::u32string s = Trim(cell);
  if (s.empty() || s == U"-" || s == U"." || s == U"x" || s == U"X" || s == U"\u2013")
    return TFigure::NoFigure;
  if (s.back() == U'%') s = Trim(s.substr(0, s.size() - 1));
  std::size_t i = 0;
  digits.clear();
  while (i < s.size() && IsDigit(s[i])) digits.push_back(static_cast<char>(s[i++]));
  if (digits.empty()) return TFigure::Unreadable;
  if (i < s.size() && (s[i] == U',' || s[i] == U'.')) {
    if (++i == s.size()) return TFigure::Unreadable;
    while (i < s.size() && s[i] == U'0') ++i;
  }
  if (i != s.size()) return TFigure::Unreadable;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits.size() <= TMultiplierData::kMultiplierTextMax ? TFigure::Value
                                                               : TFigure::Unreadable;
}

// The rows under the header, one at a time, into the table.
class TRowReader {
 public:
  TRowReader(TMultiplierTable& table, std::size_t nameColumn, std::size_t multiplierColumn)
      : table_(table), nameColumn_(nameColumn), multiplierColumn_(multiplierColumn) {}
  void Add(const TTableRecord& rec);
  void End();

 private:
  void KeepLongName(int line, const std::u32string& name, const std::string& cp437,
                    const std::string& multiplier) {
    const std::size_t comma = cp437.find(',');
    if (comma == std::string::npos) return;
    const std::size_t end = cp437.find_last_not_of(' ', comma == 0 ? 0 : comma - 1);
    if (comma == 0 || end == std::string::npos || end + 1 > kMunicipalityKeyMax) return;
    table_.longNames.push_back(
        {line, TableTextToUtf8(name), MultiplierKey(cp437.substr(0, end + 1)), multiplier});
  }
  void Conflict(int line, const std::u32string& name, std::string reason) {
    AddMultiplierConflict(table_, {line, TableTextForMessage(name), std::move(reason)});
  }

  // The rows by their keys, each key held once, in its row.
  struct TKeyHash {
    const std::deque<TMultiplierRow>* rows;
    std::size_t operator()(std::size_t row) const {
      return std::hash<std::string>()((*rows)[row].key);
    }
  };
  struct TKeyEqual {
    const std::deque<TMultiplierRow>* rows;
    bool operator()(std::size_t a, std::size_t b) const {
      return (*rows)[a].key == (*rows)[b].key;
    }
  };
  TMultiplierTable& table_;
  std::size_t nameColumn_, multiplierColumn_;
  std::unordered_set<std::size_t, TKeyHash, TKeyEqual> keys_{
      64, TKeyHash{&table_.rows}, TKeyEqual{&table_.rows}};
  // Beside rows: all rows of the key left out for their different figures.
  std::vector<bool> dropped_;
};

void TRowReader::Add(const TTableRecord& rec) {
  static const std::u32string kNone;
  auto cell = [&](std::size_t c) -> const std::u32string& {
    return c < rec.fields.size() ? rec.fields[c] : kNone;
  };
  const std::u32string& rawName = cell(nameColumn_);
  const std::u32string name = Trim(rawName);
  const std::u32string& figure = cell(multiplierColumn_);
  std::string multiplier;
  const TFigure kind = ReadFigure(figure, multiplier);
  // Empty lines and notes under the table have neither.
  if (name.empty() && kind == TFigure::NoFigure) return;
  if (kind == TFigure::NoFigure) {
    ++table_.skipped;
    return;
  }
  if (kind == TFigure::Unreadable) {
    std::string shown;
    const std::u32string cut = Trim(figure);
    TableTextToCp437(std::u32string_view(cut).substr(0, 20), shown);
    if (cut.size() > 20) shown += "...";
    Conflict(rec.line, name, "Hebesatz \"" + shown + "\" ist keine ganze Zahl bis 9999");
    return;
  }
  std::string cp437;
  if (name.empty()) {
    Conflict(rec.line, name, "kein Gemeindename"_cp);
    return;
  }
  // A name cut short on reading is far longer than any key.
  const bool cut = rawName.size() > kMaxTableFieldChars;
  if (!cut && !TableTextToCp437(name, cp437)) {
    Conflict(rec.line, name, "enthält Zeichen ohne Form in Codepage 437"_cp);
    return;
  }
  if (cut || cp437.size() > kMunicipalityKeyMax) {
    if (!cut) KeepLongName(rec.line, name, cp437, multiplier);
    Conflict(rec.line, name, "länger als 30 Zeichen"_cp);
    return;
  }
  // Put in as a new row first: the set finds the key there.
  table_.rows.push_back({rec.line, MultiplierKey(cp437), multiplier, TableTextToUtf8(name)});
  const auto [it, fresh] = keys_.insert(table_.rows.size() - 1);
  if (fresh) {
    dropped_.push_back(false);
    return;
  }
  const std::string key = std::move(table_.rows.back().key);
  table_.rows.pop_back();
  const std::size_t row = *it;
  const TMultiplierRow& first = table_.rows[row];
  if (!dropped_[row] && first.multiplier == multiplier) {
    ++table_.duplicates;
    return;
  }
  const std::string why = "Schlüssel "_cp + key + " auch in Zeile "_cp;
  if (!dropped_[row]) {
    // The first row of the key is no more right than this one.
    dropped_[row] = true;
    table_.conflictingKeys.push_back(key);
    AddMultiplierConflict(table_, {first.line, first.name,
                                   why + std::to_string(rec.line) + " mit anderem Hebesatz"});
  }
  Conflict(rec.line, name, why + std::to_string(first.line) + " mit anderem Hebesatz"_cp);
}

void TRowReader::End() {
  keys_.clear();
  // In place: a copy would double the memory of a large table.
  std::deque<TMultiplierRow>& rows = table_.rows;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!dropped_[i]) {
      if (kept != i) rows[kept] = std::move(rows[i]);
      ++kept;
    }
  rows.resize(kept);
  SortMultiplierConflicts(table_);
}

}  // namespace

void SortMultiplierConflicts(TMultiplierTable& table) {
  std::stable_sort(table.conflicts.begin(), table.conflicts.end(),
                   [](const TMultiplierConflict& a, const TMultiplierConflict& b) {
                     return a.line < b.line;
                   });
  if (table.conflicts.size() <= kMaxListedConflicts) return;
  table.unlistedConflicts += static_cast<int>(table.conflicts.size() - kMaxListedConflicts);
  table.conflicts.resize(kMaxListedConflicts);
}

void AddMultiplierConflict(TMultiplierTable& table, TMultiplierConflict conflict) {
  table.conflicts.push_back(std::move(conflict));
  // Kept to the first lines now and then, not at every row.
  if (table.conflicts.size() >= 2 * kMaxListedConflicts) SortMultiplierConflicts(table);
}

TMultiplierTable ReadMultiplierTable(TTableBytes& bytes, const TMultiplierTableOptions& options) {
  TMultiplierTable table;
  const TTableForm form = FindTableForm(bytes, table.readError);
  table.encoding = form.encoding;
  if (table.readError) return table;
  const TWanted name = Wanted(options.nameColumn);
  const TWanted multiplier = Wanted(options.multiplierColumn);

  // The separator is the one with which a header row shows; a title line
  // above the table has no such row at any separator, and the wrong
  // separator puts both column names into one field. Of several, the one
  // that cuts the header into the most columns.
  std::unique_ptr<TTableRecordReader> reader;
  std::optional<THeader> header;
  for (const char32_t sep : kSeparators) {
    auto r = std::make_unique<TTableRecordReader>(bytes, form, sep);
    std::optional<THeader> h = FindHeader(*r, name, multiplier);
    if (r->ReadError()) {
      table.readError = true;
      return table;
    }
    if (h && (!header || h->text.size() > header->text.size())) {
      header = std::move(h);
      reader = std::move(r);
      table.separator = static_cast<char>(sep);
    }
  }
  if (!header) return table;
  table.headerLine = header->rows.front().line;
  table.headerLastLine = header->rows.back().line;
  const TColumns& columns = header->columns;
  if (!columns.Unique()) {
    for (const std::size_t c : columns.multiplier)
      table.candidates.push_back({static_cast<int>(c) + 1, TableTextForMessage(header->text[c])});
    return table;
  }
  table.found = true;
  const std::size_t nameColumn = *columns.name, multiplierColumn = columns.multiplier.front();
  table.nameHeader = TableTextForMessage(header->text[nameColumn]);
  table.multiplierHeader = TableTextForMessage(header->text[multiplierColumn]);
  table.nameColumn = static_cast<int>(nameColumn) + 1;
  table.multiplierColumn = static_cast<int>(multiplierColumn) + 1;

  TRowReader rows(table, nameColumn, multiplierColumn);
  if (header->next) rows.Add(*header->next);
  header.reset();
  reader->KeepOnly({nameColumn, multiplierColumn});
  TTableRecord record;
  while (reader->Next(record)) rows.Add(record);
  table.readError = reader->ReadError();
  rows.End();
  return table;
}

TMultiplierTable ReadMultiplierTable(const std::string& bytes,
                                     const TMultiplierTableOptions& options) {
  TTableBytesInMemory source(bytes);
  return ReadMultiplierTable(source, options);
}
