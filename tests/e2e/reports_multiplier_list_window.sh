#!/bin/sh
# The multiplier list on the screen: it opens from the lists menu, scrolls
# by keys, by the scroll bar's arrows and by the wheel, and closes with Esc.
# A list window left open comes back at the next start, built from the
# multipliers of that start.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

# A left click at a 0-based cell, press and release in one read.
click() {
  send -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)) $(($1 + 1)) $(($2 + 1)))"
  sleep 0.2
}
wheel_down() {
  send -l "$(printf '\033[<65;40;10M')"
  sleep 0.2
}
# The first row inside the window (screen row 3, 1-based).
top_row() { screen | sed -n 3p; }
expect_top() {
  i=0
  until top_row | grep -qF -- "$1"; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "top row is not: $1"
    sleep 0.1
  done
}
open_list() {
  keys M-l
  keys h
  wait_for "Sortiert nach"
  keys Enter
  wait_for "Seite 1"
}

make_demo
start
dismiss_about
open_list
expect_top "Gewerbesteuer-Hebes"
screen | grep -qF "360  BAD HOMBURG V.D.H" || fail "the first municipality is not listed"
screen | grep -qF "490  MÜNCHEN                         1" || fail "München's company is not counted"

keys Down Down Down Down
expect_top "360  BAD HOMBURG"
keys PageDown
expect_top "           "
keys C-PageUp
expect_top "Gewerbesteuer-Hebes"

# The down arrow of the vertical scroll bar, twice; then the wheel (3 rows).
click 79 22
click 79 22
expect_top "v.H.  Gemeinde"
wheel_down
expect_top "410  BERLIN"
click 79 2
expect_top "360  BAD HOMBURG"

keys Escape
wait_gone "Seite 1" "Esc did not close the list window"

# Left open, the window is stored with the desktop ...
open_list
quit
[ -s "$demo/TARVOPG.DSK" ] || fail "no desktop file"
start
wait_for "Seite 1"
screen | grep -qF "Hebesatz-Liste" || fail "the restored window lost its title"
# ... and a municipality added now shows after the next start.
keys M-s
keys h
wait_for "Gemeinden"
keys M-n
wait_for "Letzte"
keys a a c h e n
keys Tab
keys 3 8 0
keys Enter
wait_for " AACHEN"
keys Escape
wait_gone "Letzte"
quit
start
wait_for "Seite 1"
screen | grep -qF "380  AACHEN" || fail "the restored list was not built from the store of this start"
quit
echo "PASS"
