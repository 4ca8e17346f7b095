#!/bin/sh
# The main report and printing paths in a 132x43 terminal in the 43-line
# mode: the tax report window fills the whole screen, the multiplier list
# sorted by multiplier, the tax report printed on LPT1 (a file) with the
# very bytes of the file form behind the margin. With a report window and
# the print dialog open the terminal shrinks to 80x25: the dialog stays
# whole on the smaller screen and can still be cancelled.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/spooler_steps.inc"

resize() { tmux -L "$sock" resize-window -t e2e -x "$1" -y "$2"; }
row() { screen | sed -n "$1p"; }

make_demo
printf 'LPT1=file:OUT.PRN\n' > "$demo/PORTS.INI"
start 132 43
dismiss_about
keys M-o
keys b
wait_for "MUSTER │ Musterbau"
[ "$(screen | grep -c '')" -ge 43 ] || fail "fewer than 43 rows"
row 43 | grep -qF "Alt+F4 Ende" || fail "the status line is not on row 43"

# The report window over the whole desktop: its frame reaches column 132
# and row 42, and a screenful shows the trade capital part to its tax.
keys F4
wait_for "Iterationsschritte"
screen | grep -qF "(•) Bildschirm" || keys Tab Up Up
keys Enter
wait_for "Gewerbesteuer MUSTER"
wait_for "Gewerbekapitalsteuer                                              8.644"
row 2 | grep -qE '1═\[↕\]═[╗╮]$' || fail "the window's top frame does not end in column 132"
[ "$(row 2 | LC_ALL=C.UTF-8 wc -m)" = 133 ] || fail "the window is not 132 columns wide"
row 42 | grep -qE '^[╚╰]═◄' || fail "the window's bottom frame is not on row 42"
keys C-PgDn
wait_gone "Einheitswert des gewerblichen Betriebs" "Ctrl+PgDn did not reach the end of the report"
keys C-PgUp
wait_for "Seite 1"

# The multiplier list by multiplier: 360 first, 515 last.
keys M-l
keys h
wait_for "Sortiert nach"
keys Tab Down
keys Enter
wait_for "Hebesatz-Liste"
wait_for "360  BAD HOMBURG V.D.HÖHE"
screen | grep -A1 -F "490  MÜNCHEN" | grep -qF "515  FRANKFURT AM MAIN" ||
  fail "the list is not sorted by multiplier"

# Printed on LPT1: the prologue of the text-only driver, every line of the
# file form behind eight blanks, no epilogue.
print_tax_report "NUR TEXT"
expected_print '\r' '' > "$demo/expected.prn"
size=$(wc -c < "$demo/expected.prn")
i=0
while [ "$(wc -c < "$demo/OUT.PRN" 2>/dev/null || echo 0)" -lt "$size" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
cmp "$demo/OUT.PRN" "$demo/expected.prn" || fail "LPT1 got other bytes than the report"

# A shrink with the print dialog open over a report window.
keys F4
wait_for "Iterationsschritte"
keys Enter
wait_for "DRUCKEN"
resize 80 25
wait_for "Bis Seite"
i=0
until screen | grep -qF "Abbruch" && screen | grep -qE '═{10,}╝'; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the print dialog is cut off at 80x25"
  sleep 0.1
done
keys Escape
wait_gone "DRUCKEN" "Esc did not cancel the print dialog"
wait_for "Hebesatz-Liste"
resize 132 43
wait_for "Alt+F4 Ende"
quit
echo "PASS"
