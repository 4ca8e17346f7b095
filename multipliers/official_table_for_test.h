// For the import's tests and benchmark: a table shaped like the one the
// statistical offices publish every year, title lines above the header and
// one row per municipality with its official key, its name, the land and
// property tax multipliers A and B and the trade-tax multiplier, in
// Windows-1252 with semicolons and CR LF, as a spreadsheet saves it.
#pragma once

#include <cstdio>
#include <string>

namespace official_table {

// Names of at most 30 characters, all different, some with umlauts and ß;
// row i's trade-tax multiplier is Multiplier(i).
inline std::string Name(int i) {
  static const char* const first[] = {"Ober", "Unter", "Gro\xDF ", "Klein", "Neu", "Alt",
                                      "Bad ", "Sankt "};
  static const char* const stem[] = {"m\xFChl", "bach", "berg", "dorf", "hausen", "k\xF6nig",
                                     "stein", "feld", "h\xE4gen", "au", "wald", "br\xFC" "ck",
                                     "wiesen"};
  static const char* const last[] = {"", "heim", "stadt", "ingen", "rode", "hofen", "see"};
  return std::string(first[i % 8]) + stem[i % 13] + last[i % 7] + " " + std::to_string(i);
}
inline int Multiplier(int i) { return 300 + (i * 7) % 250; }

inline std::string Table(int rows) {
  std::string t =
      "Hebes\xE4tze der Realsteuern 2024;;;;\r\n"
      "Gemeinden in Deutschland nach Gemeindeschl\xFCssel;;;;\r\n"
      ";;;;\r\n"
      "Amtlicher Gemeindeschl\xFCssel;Gemeindename;Grundsteuer A (v.H.);Grundsteuer B (v.H.);"
      "Gewerbesteuer (v.H.)\r\n";
  char line[160];
  for (int i = 0; i < rows; ++i) {
    std::snprintf(line, sizeof line, "%08d;%s;%d;%d;%d\r\n", 1001000 + i * 7, Name(i).c_str(),
                  250 + i % 200, 300 + i % 400, Multiplier(i));
    t += line;
  }
  return t;
}

}  // namespace official_table
