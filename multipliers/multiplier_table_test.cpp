/*
 * Hands ReadMultiplierTable whole tables built as strings in memory and compares what comes back:
 * the header found, the rows taken, the rows refused. Small helpers reduce a result to plain
 * vectors, so that one comparison checks content, order and count together. The tests go from
 * separators and encodings over figures, names and the choice of columns to overlong cells and
 * very long conflict lists. Expected keys and reasons with umlauts carry the _cp suffix, as the
 * table holds them in code page 437, while names and headers are compared as UTF-8. The tests
 * share constant input only, so they can run in any order.
 */
#include "multipliers/multiplier_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/cp_literal.h"
#include "platform/tv/test_bytes.h"

namespace {

// The part of a TMultiplierRow that the store is filled from, with its line. The name is left out,
// so a test that cares about the spelling in the file has to compare it separately.
struct Row {
  int line;
  std::string key, multiplier;
};

// Keeps the order of t.rows, so comparing the result also checks that rows stay in file order.
std::vector<Row> Rows(const TMultiplierTable& t) {
  std::vector<Row> rows;
  for (const TMultiplierRow& r : t.rows) rows.push_back({r.line, r.key, r.multiplier});
  return rows;
}
// Comparing two std::vector<Row> in EXPECT_EQ needs this operator. It sits in the namespace of Row
// so that argument-dependent lookup finds it from inside the library templates.
bool operator==(const Row& a, const Row& b) {
  return a.line == b.line && a.key == b.key && a.multiplier == b.multiplier;
}
// GoogleTest prints a Row through this when a comparison fails, as in "2:KIEL=430"; without it the
// message would show only raw bytes of the object. Keys go out as code page 437 bytes, so umlauts
// may look wrong on a UTF-8 terminal.
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << r.line << ":" << r.key << "=" << r.multiplier;
}
// Sees only the listed conflicts; those beyond kMaxListedConflicts are merely counted in the table
// and do not show up here.
std::vector<int> ConflictLines(const TMultiplierTable& t) {
  std::vector<int> lines;
  for (const TMultiplierConflict& c : t.conflicts) lines.push_back(c.line);
  return lines;
}

// Writes one 16-bit unit per character, low byte first and without a byte-order mark: "ü" (U+00FC)
// becomes FC 00. There are no surrogate pairs, so the text must stay within U+FFFF.
std::string Utf16Le(const std::string& utf8) {
  std::string out;
  for (const char32_t c : DecodeTableText(utf8).text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// The official table in its usual shapes: title lines above the header, the
// key and the land and property tax columns beside the ones that count.
TEST(MultiplierTableTest, EachSeparatorAndEncodingWithLinesAboveTheHeader) {
  // secondKey differs between the cases because the semicolon table quotes a name with a semicolon
  // in it and the comma table one with a comma: the separator inside quotes must end up in the key
  // instead of splitting the cell.
  const struct {
    const char* what;
    std::string bytes;
    TTableEncoding encoding;
    char separator;
    int headerLine;
    const char* nameHeader;
    const char* multiplierHeader;
    const char* secondKey;
  } cases[] = {
      {"semicolons, Windows-1252, CR LF",
       "Hebes\xE4tze der Realsteuern 2023;;;;\r\n"
       "Statistisches Landesamt;;;;\r\n"
       ";;;;\r\n"
       "Gemeindeschl\xFCssel;Gemeindename;Grundsteuer A Hebesatz;Grundsteuer B Hebesatz;"
       "Gewerbesteuer Hebesatz\r\n"
       "09162000;M\xFCnchen;535;535;490\r\n"
       "14612000;\"Dresden; Stadt\";300;635;450\r\n",
       TTableEncoding::Windows1252, ';', 4, "Gemeindename", "Gewerbesteuer Hebesatz",
       "DRESDEN; STADT"},
      {"commas, UTF-8 with its mark, quoted figures",
       "\xEF\xBB\xBF" "Realsteuervergleich, Berichtsjahr 2023\n"
       "AGS,Gemeinde,Hebesatz Grundsteuer A,Hebesatz Grundsteuer B,Hebesatz Gewerbesteuer\n"
       "09162000,München,\"535,0\",\"535,0\",\"490,0\"\n"
       "14612000,\"Dresden, Stadt\",\"300,0\",\"635,0\",\"450,0\"\n",
       TTableEncoding::Utf8WithBom, ',', 2, "Gemeinde", "Hebesatz Gewerbesteuer",
       "DRESDEN, STADT"},
      {"tabs, UTF-8, per cent signs, revenue beside the multiplier",
       "Name\tGewerbesteuer Istaufkommen\tGewerbesteuer Hebesatz\n"
       "München\t3.301.000\t490 %\n"
       "Dresden, Stadt\t552.000\t450%\n",
       TTableEncoding::Utf8, '\t', 1, "Name", "Gewerbesteuer Hebesatz", "DRESDEN, STADT"},
      // A spreadsheet's "Unicode text" saved without its mark.
      {"tabs, UTF-16 without a byte-order mark",
       Utf16Le("Gemeinde\tGewerbesteuer\r\nMünchen\t490\r\nDresden, Stadt\t450\r\n"),
       TTableEncoding::Utf16WithoutBom, '\t', 1, "Gemeinde", "Gewerbesteuer", "DRESDEN, STADT"},
  };
  for (const auto& c : cases) {
    const TMultiplierTable t = ReadMultiplierTable(c.bytes, {});
    // An ASSERT leaves the whole test, so the cases after a failing one are not run; the text
    // after << tells which case it was.
    ASSERT_TRUE(t.found) << c.what;
    ASSERT_TRUE(t.candidates.empty()) << c.what;
    EXPECT_EQ(t.encoding, c.encoding) << c.what;
    EXPECT_EQ(t.separator, c.separator) << c.what;
    EXPECT_EQ(t.headerLine, c.headerLine) << c.what;
    EXPECT_EQ(t.nameHeader, c.nameHeader) << c.what;
    EXPECT_EQ(t.multiplierHeader, c.multiplierHeader) << c.what;
    const std::vector<Row> want = {{c.headerLine + 1, "MÜNCHEN"_cp, "490"},
                                   {c.headerLine + 2, c.secondKey, "450"}};
    EXPECT_EQ(Rows(t), want) << c.what;
    EXPECT_TRUE(t.conflicts.empty()) << c.what;
  }
}

TEST(MultiplierTableTest, FiguresAndTheMarksForNoFigure) {
  const struct {
    const char* cell;
    const char* multiplier;  // nullptr: skipped; "?": a conflict
  } cases[] = {
      {"400", "400"},   {"400 %", "400"}, {"400%", "400"},   {"400,0", "400"},
      {"400,00", "400"}, {"400.0", "400"}, {" 380 ", "380"},  {"0400", "400"},
      {"0", "0"},       {"9999", "9999"}, {"", nullptr},     {"-", nullptr},
      {".", nullptr},   {"x", nullptr},   {"X", nullptr},    {" - ", nullptr},
      {"400,5", "?"},   {"12345", "?"},   {"vierhundert", "?"}, {"400,", "?"},
      {"-400", "?"},    {"4 00", "?"},
  };
  for (const auto& c : cases) {
    // The cell is put in quotes so that a comma in it, as in "400,0", cannot be read as a
    // separator and blanks stay part of the cell.
    const TMultiplierTable t =
        ReadMultiplierTable(std::string("Gemeinde;Hebesatz\nKiel;\"") + c.cell + "\"\n", {});
    // The header alone decides this: the table counts as found even where its only row is skipped
    // or refused.
    ASSERT_TRUE(t.found);
    SCOPED_TRACE(c.cell);
    if (!c.multiplier) {
      // A mark for no figure is counted but is no conflict, since the municipality simply has
      // nothing to import.
      EXPECT_EQ(t.skipped, 1);
      EXPECT_TRUE(t.rows.empty());
      EXPECT_TRUE(t.conflicts.empty());
    } else if (std::string(c.multiplier) == "?") {
      EXPECT_TRUE(t.rows.empty());
      EXPECT_EQ(ConflictLines(t), std::vector<int>{2});
    } else {
      // The text is normalised, not just copied: "0400" loses its leading zero, but a lone "0" has
      // to remain "0" and not become empty.
      EXPECT_EQ(Rows(t), (std::vector<Row>{{2, "KIEL", c.multiplier}}));
    }
  }
}

TEST(MultiplierTableTest, NamesBecomeKeysAsTheMaintenanceDialogMakesThem) {
  // Exactly 30 characters, but 31 bytes in UTF-8 because of the "ö". It is accepted below, so the
  // limit must be measured on the code page 437 key, where "ö" is one byte.
  const std::string thirty = "Schönau-Berzdorf auf dem Eigen";
  const std::string thirtyOne = "Brandenburg an der Havel, Stadt";
  const TMultiplierTable t = ReadMultiplierTable(
      "Gemeinde;Gewerbesteuer\n"
      "  Görlitz ;425\n"                       // 2
      "Weißwasser/O.L.;400\n"                  // 3
      + thirty + ";300\n"                      // 4
      + thirtyOne + ";420\n"                   // 5
      "Neustadt;380\n"                         // 6
      "NEUSTADT;380\n"                         // 7: same key, same figure: once
      "Lauterbach;350\n"                       // 8
      "lauterbach ;360\n"                      // 9: same key, other figure
      "Lauterbach;350\n"                       // 10
      "Bautzen/Budyšin;400\n"                  // 11: no code page 437 form
      "\"Halle (Saale), Stadt\";450\n"         // 12
      ";400\n"                                 // 13: a figure without a name
      "Quelle: Statistisches Bundesamt;\n",    // 14: a note under the table
      {});
  ASSERT_TRUE(t.found);
  EXPECT_EQ(Rows(t), (std::vector<Row>{{2, "GÖRLITZ"_cp, "425"},
                                       {3, "WEIßWASSER/O.L."_cp, "400"},
                                       {4, "SCHÖNAU-BERZDORF AUF DEM EIGEN"_cp, "300"},
                                       {6, "NEUSTADT", "380"},
                                       {12, "HALLE (SAALE), STADT", "450"}}));
  EXPECT_EQ(ConflictLines(t), (std::vector<int>{5, 8, 9, 10, 11, 13}));
  EXPECT_EQ(t.conflicts[0].name, thirtyOne);
  EXPECT_EQ(t.conflicts[0].reason, "länger als 30 Zeichen"_cp);
  // Every row of the key is listed, under its own name, with the other line.
  EXPECT_EQ(t.conflicts[1].name, "Lauterbach");
  EXPECT_EQ(t.conflicts[1].reason, "Schlüssel LAUTERBACH auch in Zeile 9 mit anderem Hebesatz"_cp);
  // The name keeps its small letters but loses the trailing blank it has in the file.
  EXPECT_EQ(t.conflicts[2].name, "lauterbach");
  EXPECT_EQ(t.conflicts[4].name, "Bautzen/Budyšin");
  EXPECT_EQ(t.duplicates, 1);
  EXPECT_EQ(t.skipped, 1);
}

TEST(MultiplierTableTest, ColumnsNamedByTheUser) {
  const std::string file =
      "Ort;Kennziffer;GewSt-Satz;GrSt B\n"
      "Kiel;01002000;430;500\n";
  // "Ort" is not one of the usual names for the municipality column, so without options there is
  // no header to find.
  EXPECT_FALSE(ReadMultiplierTable(file, {}).found);
  TMultiplierTableOptions options;
  options.nameColumn = "ort";
  options.multiplierColumn = "GEWST";  // contained, in any case
  const TMultiplierTable t = ReadMultiplierTable(file, options);
  ASSERT_TRUE(t.found);
  // The full header from the file is reported, not the shorter text the caller searched for.
  EXPECT_EQ(t.multiplierHeader, "GewSt-Satz");
  EXPECT_EQ(Rows(t), (std::vector<Row>{{2, "KIEL", "430"}}));
  // A column of exactly the name wins over one that contains it.
  options.multiplierColumn = "GrSt B";
  // A land tax column is passed over in the automatic search, but a caller who names it gets it:
  // 500 instead of 430.
  EXPECT_EQ(Rows(ReadMultiplierTable(file, options)), (std::vector<Row>{{2, "KIEL", "500"}}));
  // The two must be different columns.
  options.multiplierColumn = "Ort";
  // nameColumn is still "ort", so both options now lead to column 1.
  EXPECT_FALSE(ReadMultiplierTable(file, options).found);
}

TEST(MultiplierTableTest, NoHeaderRowNoTable) {
  // The elements are spelled out as std::string because a braced list in a range-for needs one
  // common type. The third file has no separator at all: both header words fall into a single
  // cell, and one column cannot serve as name and multiplier.
  for (const std::string& file :
       {std::string(), std::string("Kiel;430\nUlm;360\n"), std::string("Gemeinde Hebesatz\nKiel 430\n"),
        Hex("00 01 02 FF FE")}) {
    const TMultiplierTable t = ReadMultiplierTable(file, {});
    EXPECT_FALSE(t.found);
    EXPECT_TRUE(t.rows.empty());
  }
}

}  // namespace

namespace {

// The numbers count from 1, like those a caller may put into multiplierColumn, so a candidate can
// be passed back as it is.
std::vector<int> CandidateNumbers(const TMultiplierTable& t) {
  std::vector<int> n;
  for (const TMultiplierColumnCandidate& c : t.candidates) n.push_back(c.number);
  return n;
}

// The official download: title lines, then a row of groups over a row of
// units, then the municipalities (key, name, A, B, trade tax).
const std::string kOfficial =
    "Hebes\xE4tze der Realsteuern 2024;;;;\r\n"
    ";;;;\r\n"
    ";;Grundsteuer A;Grundsteuer B;Gewerbesteuer\r\n"
    "Gemeindeschl\xFCssel;Gemeindename;Hebesatz in %;Hebesatz in %;Hebesatz in %\r\n"
    "01001000;Flensburg, Stadt;270;690;375\r\n";

// Which column is the trade-tax multiplier's, in the shapes the tables come
// in; the land tax and revenue columns beside it are never it, and where
// several columns remain the table is refused with them as candidates.
TEST(MultiplierTableTest, TheTradeTaxColumnOfHeadersOfOneOrSeveralRows) {
  const struct {
    const char* what;
    std::string bytes;
    TMultiplierTableOptions options;
    // Lines of the whole header, checked for refused tables too, since a refusal for several
    // candidates still reports where the header was.
    int firstLine, lastLine;
    const char* multiplierHeader;     // nullptr: refused
    std::vector<int> candidates;      // when refused
  } cases[] = {
      {"the official two rows", kOfficial, {}, 3, 4, "Gewerbesteuer Hebesatz in %", {}},
      {"groups with the name, units below",
       "AGS;Gemeindename;Grundsteuer A;Grundsteuer B;Gewerbesteuer\n"
       ";;Hebesatz in %;Hebesatz in %;Hebesatz in %\n"
       ";;%;%;%\n"
       "01001000;Flensburg, Stadt;270;690;375\n",
       {}, 1, 3, "Gewerbesteuer Hebesatz in % %", {}},
      {"a group over a multiplier and a revenue",
       ";;Grundsteuer B;;Gewerbesteuer;\n"
       "AGS;Name;Hebesatz;Aufkommen;Hebesatz;Aufkommen\n"
       "01001000;Flensburg, Stadt;690;1000;375;3000\n",
       {}, 1, 2, "Gewerbesteuer Hebesatz", {}},
      {"a group over the key and the name, then units",
       "Gemeinde;;Grundsteuer A;;Gewerbesteuer;\n"
       "Schl\xFCssel;Name;Hebesatz;Istaufkommen;Hebesatz;Istaufkommen\n"
       ";;%;1000 EUR;%;1000 EUR\n"
       "01001000;Flensburg, Stadt;270;1000;375;3000\n",
       {}, 1, 3, "Gewerbesteuer Hebesatz %", {}},

      {"groups over an unnamed key and name, the name by its number",
       "Hebesaetze der Realsteuern - Gemeinden\n"
       ";;;Hebesaetze\n"
       ";;;Grundsteuer A;Grundsteuer B;Gewerbesteuer\n"
       ";;;Prozent;Prozent;Prozent\n"
       "2022;01001000;Flensburg, Stadt;270;690;375\n",
       {"3", ""}, 2, 4, "Hebesaetze Gewerbesteuer Prozent", {}},
      {"Hebesatz A, B and GewSt", "Gemeindename;Hebesatz A;Hebesatz B;Hebesatz GewSt\n"
                                  "Flensburg, Stadt;270;690;375\n",
       {}, 1, 1, "Hebesatz GewSt", {}},
      {"amounts in euros beside Hebesatz",
       "Gemeinde;Gewerbesteuer Grundbetrag;Gewerbesteuerumlage;GewSt in Tsd. EUR;Hebesatz\n"
       "Flensburg, Stadt;350;120;900;375\n",
       {}, 1, 1, "Hebesatz", {}},
      {"GrSt A and B beside Hebesatz", "Name;GrSt A;GrSt B;Hebesatz\nFlensburg, Stadt;270;690;375\n",
       {}, 1, 1, "Hebesatz", {}},
      {"named by a word of the group row", kOfficial, {"", "Gewerbesteuer"}, 3, 4,
       "Gewerbesteuer Hebesatz in %", {}},
      {"by number", kOfficial, {"2", "5"}, 4, 4, "Hebesatz in %", {}},
      {"the unit row alone",
       "Gemeindeschl\xFCssel;Gemeindename;Hebesatz in %;Hebesatz in %;Hebesatz in %\r\n"
       "01001000;Flensburg, Stadt;270;690;375\r\n",
       {}, 1, 1, nullptr, {3, 4, 5}},
      {"the unit row alone, the multiplier named",
       "Gemeindename;Hebesatz in %;Hebesatz in %\nFlensburg, Stadt;690;375\n", {"", "hebesatz"},
       1, 1, nullptr, {2, 3}},
      {"two years", "Name;Gewerbesteuer Hebesatz 2023;Gewerbesteuer Hebesatz 2024\n"
                    "Flensburg, Stadt;375;380\n",
       {}, 1, 1, nullptr, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TMultiplierTable t = ReadMultiplierTable(c.bytes, c.options);
    EXPECT_EQ(t.headerLine, c.firstLine);
    EXPECT_EQ(t.headerLastLine, c.lastLine);
    // Checked before the branch, so an accepted table must also come back with no candidates left
    // over.
    EXPECT_EQ(CandidateNumbers(t), c.candidates);
    if (!c.multiplierHeader) {
      EXPECT_FALSE(t.found);
      EXPECT_TRUE(t.rows.empty());
      continue;
    }
    ASSERT_TRUE(t.found);
    // The header is the column's cells joined from top to bottom with blanks, so "Gewerbesteuer"
    // over "Hebesatz in %" over "%" gives "Gewerbesteuer Hebesatz in % %". A group also reaches
    // over the empty cells to its right: "Hebesaetze" stands above column 4 but appears in the
    // header of column 6.
    EXPECT_EQ(t.multiplierHeader, c.multiplierHeader);
    // The expected 375 differs from the other figures in the row, so a wrong column shows up at
    // once. The row must be the line after the header's last, which fails if a row of units is
    // taken for data.
    EXPECT_EQ(Rows(t), (std::vector<Row>{{c.lastLine + 1, "FLENSBURG, STADT", "375"}}));
    EXPECT_TRUE(t.conflicts.empty());
  }
  // A municipality without a figure right under the header stays a row.
  const TMultiplierTable kiel = ReadMultiplierTable(
      "Gemeindename;Hebesatz Gewerbesteuer\nKiel, Stadt;- %\nFlensburg, Stadt;375\n", {});
  // "- %" has no digit, much like a cell of units. Were the line read into the header, Kiel would
  // vanish without a message.
  EXPECT_EQ(kiel.headerLastLine, 1);
  // The size is asserted first because the next line indexes the list. A lone "-" would be
  // skipped, but with the per cent sign it is a conflict.
  ASSERT_EQ(kiel.conflicts.size(), 1u);
  EXPECT_EQ(kiel.conflicts[0].line, 2);
  EXPECT_EQ(ReadMultiplierTable(kOfficial, {}).nameHeader, "Gemeindename");
  EXPECT_EQ(ReadMultiplierTable(kOfficial, {}).nameColumn, 2);
  EXPECT_EQ(ReadMultiplierTable(kOfficial, {}).multiplierColumn, 5);
  const TMultiplierTable refused = ReadMultiplierTable(
      "Gemeindename;Hebesatz in %;Hebesatz in %\nFlensburg, Stadt;690;375\n", {});
  // Both candidates have the same header, so only their numbers, 2 and 3, tell them apart for the
  // user.
  ASSERT_EQ(refused.candidates.size(), 2u);
  EXPECT_EQ(refused.candidates[1].header, "Hebesatz in %");
}

// A damaged file may hold a cell of megabytes: it is neither kept whole nor
// shown whole, and never shortened into a name it is not.
TEST(MultiplierTableTest, OverlongCellsAreCutAndNeverTakenForShortOnes) {
  // A cell of 1 MiB, used once as a name and once as a figure.
  const std::string huge(1u << 20, 'x');
  const std::string blanks(400, ' ');
  const TMultiplierTable t = ReadMultiplierTable(
      "Gemeinde;Hebesatz\n" + huge + ";400\n" + "Kiel" + blanks + ";410\n" + "Ulm" + blanks +
          "x;420\n" + "Bonn;" + huge + "\n",
      {});
  ASSERT_TRUE(t.found);
  EXPECT_EQ(Rows(t), (std::vector<Row>{{3, "KIEL", "410"}}));
  ASSERT_EQ(ConflictLines(t), (std::vector<int>{2, 4, 5}));
  // Names are cut to 60 characters and figures quoted in a reason to 20, each followed by "...",
  // so a message stays readable whatever the cell holds.
  EXPECT_EQ(t.conflicts[0].name, std::string(60, 'x') + "...");
  EXPECT_EQ(t.conflicts[0].reason, "länger als 30 Zeichen"_cp);
  EXPECT_EQ(t.conflicts[1].reason, "länger als 30 Zeichen"_cp);
  EXPECT_EQ(t.conflicts[2].reason,
            "Hebesatz \"" + std::string(20, 'x') + "...\" ist keine ganze Zahl bis 9999");
}

// A file of very many bad rows is listed by its first thousand conflicts in
// line order (a conflict found late about an early line among them), the
// rest counted.
TEST(MultiplierTableTest, TheFirstThousandConflictsAreListedTheRestCounted) {
  std::string file = "Gemeinde;Hebesatz\nKiel;400\n";
  for (int i = 0; i < 1500; ++i) file += "Ort " + std::to_string(i) + ";abc\n";
  file += "Kiel;401\n";
  const TMultiplierTable t = ReadMultiplierTable(file, {});
  ASSERT_EQ(t.conflicts.size(), kMaxListedConflicts);
  // The 1500 bad rows and the two of Kiel; 1000 are listed, which leaves 502 counted only.
  EXPECT_EQ(MultiplierConflictCount(t), 1502u);
  EXPECT_EQ(t.unlistedConflicts, 502);
  const std::vector<int> lines = ConflictLines(t);
  EXPECT_EQ(lines.front(), 2);
  EXPECT_EQ(lines.back(), 1001);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  // The row of Kiel taken at the start must be gone again, not just reported.
  EXPECT_TRUE(t.rows.empty());
}

}  // namespace
