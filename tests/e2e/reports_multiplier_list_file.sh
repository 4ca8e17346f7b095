#!/bin/sh
# The multiplier list into a text file: HEBESATZ.TXT is proposed and
# written in code page 437 with CR LF and pages of 73 lines. A directory
# that does not exist and a read-only file are told, no file is left
# half-written and the program runs on. The file dialog is German.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

# The list options, then the file dialog; the first time the options are
# set, later the confirmed ones are kept.
list_to_file() {
  keys M-l
  keys h
  wait_for "Sortiert nach"
  if [ "${1:-}" = first ]; then
    # Destination "Textdatei", order "Hebesatz".
    keys Down Down Tab Down
  fi
  keys Enter
  wait_for "Hebesatz-Liste speichern"
  wait_for "HEBESATZ.TXT"
}

make_demo
start
dismiss_about

list_to_file first
keys Enter
wait_gone "Hebesatz-Liste speichern"
# The file is written after the dialog has closed; the status line says so
# until it is done.
wait_gone "wird erstellt"
i=0
until [ -f "$demo/HEBESATZ.TXT" ]; do
  i=$((i + 1))
  [ $i -lt 100 ] || fail "HEBESATZ.TXT was not written"
  sleep 0.1
done
[ "$(wc -l < "$demo/HEBESATZ.TXT")" = 73 ] || fail "not one page of 73 lines"
head -c 39 "$demo/HEBESATZ.TXT" | od -An -tx1 | tr -d ' \n' | grep -q '^476577657262657374657565722d486562657384747a65' ||
  fail "the heading is not in code page 437"
sed -n 5p "$demo/HEBESATZ.TXT" | od -An -c | tr -d ' \n' | grep -q '360BADHOMBURGV.D.H' ||
  fail "the lowest multiplier does not come first"
sed -n 5p "$demo/HEBESATZ.TXT" | od -An -tx1 | grep -q '0d 0a' || fail "lines do not end with CR LF"

# The file dialog speaks German, dates in the German form included.
list_to_file
wait_for "Dateien"
wait_for "Abbruch"
screen | grep -qE "HEBESATZ\.TXT +[0-9]+  [0-3][0-9]\.[01][0-9]\.[0-9]{4} [0-2][0-9]:[0-5][0-9]" ||
  fail "the file's date is not in the German form"
screen | grep -qE "Files|Cancel|Directory" && fail "English texts in the file dialog"

# A directory that does not exist: the file dialog refuses the name.
send -l "FEHLT/LISTE.TXT"
keys Enter
wait_for "Ungültiger Dateiname."
screen | grep -qF "Fehler" || fail "the error box has no German title"
keys Enter
keys Escape
wait_gone "Hebesatz-Liste speichern"

# A file with the read-only attribute: the German error box names it and the
# file keeps its content.
printf 'alt\r\n' > "$demo/LISTE.TXT"
chmod 444 "$demo/LISTE.TXT"
list_to_file
send -l "LISTE.TXT"
keys Enter
wait_for "Fehler"
wait_for "LISTE.TXT"
wait_for "schreibgeschützt"
keys Enter
wait_gone "schreibgeschützt"
[ "$(cat "$demo/LISTE.TXT")" = "$(printf 'alt\r')" ] || fail "the read-only file was changed"
[ -z "$(ls "$demo" | grep -v -e '^LISTE.TXT$' -e '^HEBESATZ' -e '^TARVO' -e '^HINT.RES$' -e '^MUSTER.MAN$' -e '^BRANDL.MAN$' -e '^tarvopg$' -e '^tarvocalc$' -e '^tarvoimport$' -e '^PORTS.INI$' -e '^PDF$' -e '^pid$' -e '^stty')" ] ||
  fail "a temporary file was left behind"

# The program runs on: the list still goes to the screen.
keys M-l
keys h
wait_for "Sortiert nach"
keys Up Up Enter
wait_for "Seite 1"
quit
# The confirmed options end the settings file: file, by multiplier.
[ "$(tail -c 4 "$demo/TARVOPG.CFG" | od -An -tx1 | tr -d ' \n')" = 00000100 ] ||
  fail "the options of the last list are not saved"
echo "PASS"
