#!/bin/sh
# Multiplier maintenance from the menu: a municipality typed in lower case
# is stored under its capitals, shown in the list at once and found again
# after a restart; the compacted HEBESATZ.DAT holds it.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

open_multipliers() {
  keys M-s
  keys h
  wait_for "Gemeinden"
}

make_demo

start
dismiss_about
open_multipliers
keys M-n
wait_for "Letzte"
keys q u e d l i n b u r g
keys Tab
keys 4 1 5
wait_for " quedlinburg "
keys Enter
wait_for " QUEDLINBURG"
keys Escape
quit
grep -qF "QUEDLINBURG" "$demo/HEBESATZ.DAT" || fail "QUEDLINBURG is not in HEBESATZ.DAT"
[ ! -e "$demo/HEBESATZ.\$\$\$" ] || fail "the temporary file was left behind"

start
dismiss_about
open_multipliers
# The list shows ten of the eleven keys; the new one is the eleventh.
keys End
keys Down
wait_for " QUEDLINBURG"
keys Escape
quit
