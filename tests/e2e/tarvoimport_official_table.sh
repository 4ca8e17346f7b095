#!/bin/sh
# A table shaped like the official download, 11,000 municipalities in
# Windows-1252 with title lines above a header of two rows (the taxes over
# their units), imported into a program directory without multipliers; tarvopg then lists them in its maintenance
# dialog, and the sample company (in Munich) computes with the imported
# multiplier. While tarvopg runs, the import is refused.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo
[ -x "$demo/tarvoimport" ] || fail "no tarvoimport in the demo directory"
# No multipliers and no settings: only the programs and the sample company.
rm -f "$demo/HEBESATZ.DAT" "$demo/TARVOPG.CFG"

table="$TMUX_TMPDIR/hebesaetze.csv"
LC_ALL=C awk 'BEGIN {
  printf "Hebes\344tze der Realsteuern 2024;;;;\r\n;;;;\r\n"
  printf ";;Grundsteuer A;Grundsteuer B;Gewerbesteuer\r\n"
  printf "Amtlicher Gemeindeschl\374ssel;Gemeindename;Hebesatz in %%;Hebesatz in %%;Hebesatz in %%\r\n"
  split("Ober Unter Alt Neu Gro\337 Klein Bad Sankt", first, " ")
  split("bach berg dorf feld hausen heim stadt m\374hl", stem, " ")
  printf "01001001;Aach;300;400;350\r\n"
  printf "09162000;M\374nchen;535;535;495\r\n"
  printf "08435059;\334berlingen;350;400;360\r\n"
  for (i = 3; i < 11000; i++)
    printf "%08d;%s%s %d;%d;%d;%d\r\n", 1002000 + i, first[i % 8 + 1], stem[int(i / 8) % 8 + 1], i,
           250 + i % 200, 300 + i % 400, 300 + (i * 7) % 250
}' > "$table"

"$demo/tarvoimport" "$demo" "$table" > "$demo/import.out" 2>&1 || fail "import failed: $(cat "$demo/import.out")"
grep -qF "Windows-1252, Trennzeichen \";\", Kopfzeilen in Zeile 3 bis 4 (\"Gemeindename\", \"Gewerbesteuer Hebesatz in %\")" "$demo/import.out" ||
  fail "unexpected header: $(cat "$demo/import.out")"
grep -qF "11000 neu, 0 geändert, 0 unverändert, 0 übersprungen, 0 Konflikte" "$demo/import.out" ||
  fail "unexpected summary: $(cat "$demo/import.out")"
[ "$(ls "$demo" | grep -c HEBESATZ)" = 1 ] || fail "files beside HEBESATZ.DAT: $(ls "$demo")"

start
dismiss_about
# The running program holds the directory: the import changes nothing.
before=$(cksum < "$demo/HEBESATZ.DAT")
if "$demo/tarvoimport" "$demo" "$table" > "$demo/import.out" 2>&1; then
  fail "the import ran beside tarvopg"
fi
grep -qF "laufenden tarvopg" "$demo/import.out" || fail "no refusal: $(cat "$demo/import.out")"
[ "$(cksum < "$demo/HEBESATZ.DAT")" = "$before" ] || fail "HEBESATZ.DAT changed beside tarvopg"

keys M-s
keys h
wait_for "Gemeinden"
wait_for " AACH "
# Keys in byte order of the code page: the umlauts come after Z. Ctrl+PgDn
# goes to the last of the 11,000.
keys C-NPage
wait_for " ÜBERLINGEN "
keys Escape
wait_gone "Gemeinden"
quit

# The trade tax's column, not the land tax's (535) beside it.
"$demo/tarvocalc" "$demo" MUSTER > "$demo/calc.out" || fail "tarvocalc failed"
grep -qx "Multiplier=495" "$demo/calc.out" || fail "not the imported multiplier: $(grep Multiplier "$demo/calc.out")"
grep -q "^TotalTax=[1-9]" "$demo/calc.out" || fail "no tax: $(grep TotalTax "$demo/calc.out")"
echo "PASS"
