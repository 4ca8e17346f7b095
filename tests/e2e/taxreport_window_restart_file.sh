#!/bin/sh
# F4 on the sample company: the options dialog, then the report window,
# scrolled by keys and by the mouse and closed with Esc. A report window left
# open comes back at the next start, built from the data of that start. The
# text-file destination writes MUSTER.TXT, the very bytes tarvocalc --report
# writes for the options confirmed.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

# A left click at a 0-based cell, press and release in one read.
click() {
  send -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)) $(($1 + 1)) $(($2 + 1)))"
  sleep 0.3
}
start_with_sample() {
  start
  dismiss_about
  wait_for "MUSTER"
}
open_options() {
  keys F4
  wait_for "Iterationsschritte"
}

make_demo
start_with_sample
open_options
keys Enter
wait_for "Gewerbesteuer MUSTER"
wait_for "Einheitswert des gewerblichen Betriebs                        1.250.000"
wait_for "Seite 1"
# A page down by keys: the page heading leaves the window.
keys PgDn
wait_gone "Seite 1" "PgDn did not scroll the report"
wait_for "Summe der Hinzurechnungen"
keys Home
keys C-PgUp
wait_for "Seite 1"
# The mouse: the down arrow of the vertical scroll bar, twelve times.
i=0
while [ $i -lt 12 ]; do click 79 22; i=$((i + 1)); done
wait_gone "Seite 1" "the scroll bar's arrow did not scroll the report"
# Esc closes the window; the company line is seen again.
keys Escape
wait_gone "Gewerbesteuer MUSTER" "Esc did not close the report window"
wait_for "MUSTER │ Musterbau"

# Left open over a quit; the unit value changes before the next start.
open_options
keys Enter
wait_for "Gewerbesteuer MUSTER"
quit
printf '\200\204\036\000' | dd of="$demo/MUSTER.MAN/TARVOPG.DAT" bs=1 seek=218 conv=notrunc 2>/dev/null
start
wait_for "Gewerbesteuer MUSTER"
wait_for "Einheitswert des gewerblichen Betriebs                        2.000.000"
keys Escape
wait_gone "Gewerbesteuer MUSTER" "Esc did not close the restored window"

# The file destination: nine-tenths method, a text file, address in the footer.
open_options
keys Down Tab Down Down Tab Down
keys Enter
wait_for "Steuerberechnung speichern"
wait_for "MUSTER.TXT"
keys Enter
wait_gone "Steuerberechnung speichern" "the file dialog did not close"
i=0
while [ ! -s "$demo/MUSTER.TXT" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$demo/MUSTER.TXT" ] || fail "MUSTER.TXT was not written"
quit
# The options reached TARVOPG.CFG (offset 464) with the settings.
[ "$(od -A n -t x1 -j 464 -N 8 "$demo/TARVOPG.CFG" | tr -d ' \n')" = "0100020001000000" ] ||
  fail "options on disk: $(od -A n -t x1 -j 464 -N 8 "$demo/TARVOPG.CFG")"
"$build/bin/tarvocalc" "$demo" MUSTER --report > "$demo/expected.txt" || fail "tarvocalc --report failed"
cmp -s "$demo/MUSTER.TXT" "$demo/expected.txt" || fail "MUSTER.TXT differs from tarvocalc --report"
[ $(($(wc -l < "$demo/MUSTER.TXT") % 73)) -eq 0 ] || fail "MUSTER.TXT is not whole pages of 73 lines"
