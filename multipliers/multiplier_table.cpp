#include "multipliers/multiplier_table.h"

#include <algorithm>
#include <map>
#include <optional>

#include "common/cp_literal.h"
#include "multipliers/multiplier_store.h"
#include "multipliers/table_records.h"

namespace {

constexpr char32_t kSeparators[] = {U';', U'\t', U','};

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

// The trade-tax multiplier. The official table also has the multipliers of
// the land and property taxes ("Grundsteuer A/B Hebesatz") and, in some
// editions, the revenue ("Gewerbesteuer Istaufkommen"); the column naming
// both the trade tax and the multiplier is the one.
std::optional<std::size_t> MultiplierColumn(const std::vector<std::u32string>& headers,
                                            std::optional<std::size_t> nameColumn) {
  std::optional<std::size_t> best;
  int bestScore = 0;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::u32string& h = headers[i];
    if (i == nameColumn || Contains(h, U"grundsteuer") || Contains(h, U"aufkommen")) continue;
    const int score = (Contains(h, U"gewerbesteuer") ? 2 : 0) + (Contains(h, U"hebesatz") ? 1 : 0);
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

struct THeader {
  std::size_t record = 0;
  std::size_t nameColumn = 0, multiplierColumn = 0;
  std::size_t width = 0;
};

std::optional<THeader> FindHeader(const std::vector<TTableRecord>& records,
                                  const std::u32string& nameWanted,
                                  const std::u32string& multiplierWanted) {
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::vector<std::u32string> headers;
    for (const std::u32string& f : records[r].fields) headers.push_back(Lower(Trim(f)));
    const std::optional<std::size_t> name =
        nameWanted.empty() ? NameColumn(headers) : NamedColumn(headers, nameWanted);
    if (!name) continue;
    std::optional<std::size_t> multiplier;
    if (multiplierWanted.empty()) {
      multiplier = MultiplierColumn(headers, name);
    } else {
      multiplier = NamedColumn(headers, multiplierWanted);
      if (multiplier == name) multiplier.reset();
    }
    if (multiplier) return THeader{r, *name, *multiplier, headers.size()};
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
  while (i < s.size() && s[i] >= U'0' && s[i] <= U'9') digits.push_back(static_cast<char>(s[i++]));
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

std::u32string Decoded(const std::string& utf8) { return DecodeTableText(utf8).text; }

}  // namespace

TMultiplierTable ReadMultiplierTable(const std::string& bytes,
                                     const TMultiplierTableOptions& options) {
  TMultiplierTable table;
  const TTableText text = DecodeTableText(bytes);
  table.encoding = text.encoding;
  const std::u32string nameWanted = Lower(Trim(Decoded(options.nameColumn)));
  const std::u32string multiplierWanted = Lower(Trim(Decoded(options.multiplierColumn)));

  // The separator is the one with which a header row shows; a title line
  // above the table has no such row at any separator, and the wrong
  // separator puts both column names into one field. Of several, the one
  // that cuts the header into the most columns.
  std::vector<TTableRecord> records;
  std::optional<THeader> header;
  for (const char32_t sep : kSeparators) {
    std::vector<TTableRecord> r = SplitTableRecords(text.text, sep);
    std::optional<THeader> h = FindHeader(r, nameWanted, multiplierWanted);
    if (h && (!header || h->width > header->width)) {
      header = h;
      records = std::move(r);
      table.separator = static_cast<char>(sep);
    }
  }
  if (!header) return table;
  table.found = true;
  const TTableRecord& head = records[header->record];
  table.headerLine = head.line;
  table.nameHeader = TableTextToUtf8(Trim(head.fields[header->nameColumn]));
  table.multiplierHeader = TableTextToUtf8(Trim(head.fields[header->multiplierColumn]));

  struct TKeyState {
    std::size_t row;  // index into table.rows
    bool conflicting;
  };
  std::map<std::string, TKeyState> keys;
  std::vector<std::u32string> names;  // beside rows
  std::vector<bool> dropped;
  auto conflict = [&](int line, const std::u32string& name, std::string reason) {
    table.conflicts.push_back({line, TableTextToUtf8(name), std::move(reason)});
  };

  for (std::size_t r = header->record + 1; r < records.size(); ++r) {
    const TTableRecord& rec = records[r];
    auto cell = [&](std::size_t c) { return c < rec.fields.size() ? rec.fields[c] : U""; };
    const std::u32string name = Trim(cell(header->nameColumn));
    const std::u32string figure = cell(header->multiplierColumn);
    std::string multiplier;
    const TFigure kind = ReadFigure(figure, multiplier);
    // Empty lines and notes under the table have neither.
    if (name.empty() && kind == TFigure::NoFigure) continue;
    if (kind == TFigure::NoFigure) {
      ++table.skipped;
      continue;
    }
    if (kind == TFigure::Unreadable) {
      std::string shown;
      TableTextToCp437(Trim(figure), shown);
      conflict(rec.line, name, "Hebesatz \"" + shown + "\" ist keine ganze Zahl bis 9999");
      continue;
    }
    std::string cp437;
    if (name.empty()) {
      conflict(rec.line, name, "kein Gemeindename"_cp);
      continue;
    }
    if (!TableTextToCp437(name, cp437)) {
      conflict(rec.line, name, "enthält Zeichen ohne Form in Codepage 437"_cp);
      continue;
    }
    if (cp437.size() > kMunicipalityKeyMax) {
      conflict(rec.line, name, "länger als 30 Zeichen"_cp);
      continue;
    }
    const std::string key = MultiplierKey(cp437);
    auto [it, fresh] = keys.try_emplace(key, TKeyState{table.rows.size(), false});
    if (fresh) {
      table.rows.push_back({rec.line, key, multiplier});
      names.push_back(name);
      dropped.push_back(false);
      continue;
    }
    TKeyState& state = it->second;
    const TMultiplierRow& first = table.rows[state.row];
    if (!state.conflicting && first.multiplier == multiplier) {
      ++table.duplicates;
      continue;
    }
    const std::string why = "Schlüssel "_cp + key + " auch in Zeile "_cp;
    if (!state.conflicting) {
      // The first row of the key is no more right than this one.
      state.conflicting = true;
      dropped[state.row] = true;
      conflict(first.line, names[state.row],
               why + std::to_string(rec.line) + " mit anderem Hebesatz");
    }
    conflict(rec.line, name, why + std::to_string(first.line) + " mit anderem Hebesatz"_cp);
  }

  std::vector<TMultiplierRow> kept;
  kept.reserve(table.rows.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i)
    if (!dropped[i]) kept.push_back(std::move(table.rows[i]));
  table.rows = std::move(kept);
  std::stable_sort(table.conflicts.begin(), table.conflicts.end(),
                   [](const TMultiplierConflict& a, const TMultiplierConflict& b) {
                     return a.line < b.line;
                   });
  return table;
}
