/*
 * Feeds small tables held in strings to ReadMultiplierTable and checks the layout it finds, the
 * rows it takes over, the rows it leaves out and the files it refuses. Expected lines are counted
 * from 1 at the start of each string, so a line added to a test file shifts the expectations after
 * it. Rows and ConflictLines reduce a result to short lists that one EXPECT_EQ can compare.
 */
#include "multipliers/multiplier_table.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "platform/tv/test_bytes.h"

namespace {

// Carries the fields of a TMultiplierRow with the operators below, so that EXPECT_EQ can compare
// whole lists and print a difference as 2:KIEL=430.
struct Row {
  int line;
  std::string key, multiplier;
};

std::vector<Row> Rows(const TMultiplierTable& t) {
  std::vector<Row> rows;
  for (const TMultiplierRow& r : t.rows) rows.push_back({r.line, r.key, r.multiplier});
  return rows;
}
bool operator==(const Row& a, const Row& b) {
  return a.line == b.line && a.key == b.key && a.multiplier == b.multiplier;
}
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << r.line << ":" << r.key << "=" << r.multiplier;
}
std::vector<int> ConflictLines(const TMultiplierTable& t) {
  std::vector<int> lines;
  for (const TMultiplierConflict& c : t.conflicts) lines.push_back(c.line);
  return lines;
}

// The official table in its usual shapes: title lines above the header, the
// key and the land and property tax columns beside the ones that count.
TEST(MultiplierTableTest, EachSeparatorAndEncodingWithLinesAboveTheHeader) {
  // Each file has a character that could mislead the search for the separator: a quoted semicolon
  // in a name, a comma in the title line, a plain comma in a name of the tab file.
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
  };
  for (const auto& c : cases) {
    const TMultiplierTable t = ReadMultiplierTable(c.bytes, {});
    ASSERT_TRUE(t.found) << c.what;
    EXPECT_EQ(t.encoding, c.encoding) << c.what;
    EXPECT_EQ(t.separator, c.separator) << c.what;
    EXPECT_EQ(t.headerLine, c.headerLine) << c.what;
    EXPECT_EQ(t.nameHeader, c.nameHeader) << c.what;
    // Several headers hold a usual word: three have Hebesatz in the first two files, two have
    // Gewerbesteuer in the third. The one with both must win, or a property tax multiplier or the
    // revenue would be read.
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
    const TMultiplierTable t =
        ReadMultiplierTable(std::string("Gemeinde;Hebesatz\nKiel;\"") + c.cell + "\"\n", {});
    ASSERT_TRUE(t.found);
    SCOPED_TRACE(c.cell);
    if (!c.multiplier) {
      EXPECT_EQ(t.skipped, 1);
      EXPECT_TRUE(t.rows.empty());
      EXPECT_TRUE(t.conflicts.empty());
    } else if (std::string(c.multiplier) == "?") {
      EXPECT_TRUE(t.rows.empty());
      EXPECT_EQ(ConflictLines(t), std::vector<int>{2});
    } else {
      // Only the whole number is kept: 0400, 400 % and 400,00 all give 400, while a lone 0 stays
      // 0.
      EXPECT_EQ(Rows(t), (std::vector<Row>{{2, "KIEL", c.multiplier}}));
    }
  }
}

TEST(MultiplierTableTest, NamesBecomeKeysAsTheMaintenanceDialogMakesThem) {
  // Thirty characters, but 31 bytes as UTF-8 because of the ö: the name passes only if the limit
  // is counted on the code page 437 key.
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
  EXPECT_EQ(t.conflicts[2].name, "lauterbach");
  EXPECT_EQ(t.conflicts[4].name, "Bautzen/Budyšin");
  EXPECT_EQ(t.duplicates, 1);
  EXPECT_EQ(t.skipped, 1);
}

TEST(MultiplierTableTest, ColumnsNamedByTheUser) {
  const std::string file =
      "Ort;Kennziffer;GewSt-Satz;GrSt B\n"
      "Kiel;01002000;430;500\n";
  // None of the four headers contains a usual column name, so the default search must fail.
  EXPECT_FALSE(ReadMultiplierTable(file, {}).found);
  TMultiplierTableOptions options;
  options.nameColumn = "ort";
  options.multiplierColumn = "GEWST";  // contained, in any case
  const TMultiplierTable t = ReadMultiplierTable(file, options);
  ASSERT_TRUE(t.found);
  EXPECT_EQ(t.multiplierHeader, "GewSt-Satz");
  EXPECT_EQ(Rows(t), (std::vector<Row>{{2, "KIEL", "430"}}));
  // A column of exactly the name wins over one that contains it.
  options.multiplierColumn = "GrSt B";
  EXPECT_EQ(Rows(ReadMultiplierTable(file, options)), (std::vector<Row>{{2, "KIEL", "500"}}));
  // The two must be different columns.
  options.multiplierColumn = "Ort";
  EXPECT_FALSE(ReadMultiplierTable(file, options).found);
}

TEST(MultiplierTableTest, NoHeaderRowNoTable) {
  // The second file has separators but no header names, the third has both names in one field for
  // lack of a separator, and the last has FF FE away from its start, where it is no UTF-16 mark.
  for (const std::string& file :
       {std::string(), std::string("Kiel;430\nUlm;360\n"), std::string("Gemeinde Hebesatz\nKiel 430\n"),
        Hex("00 01 02 FF FE")}) {
    const TMultiplierTable t = ReadMultiplierTable(file, {});
    EXPECT_FALSE(t.found);
    EXPECT_TRUE(t.rows.empty());
  }
}

}  // namespace
