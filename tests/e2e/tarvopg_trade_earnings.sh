#!/bin/sh
# The sample company's trade earnings: a new profit and a new first
# addition are typed in, confirmed and kept through quitting; the next start
# shows them again, with the sum of the additions, and TARVOPG.DAT holds them.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

# Empties the focused amount field.
clear_field() {
  keys End
  for _ in 1 2 3 4 5 6 7 8 9 10; do send BSpace; done
  sleep 0.2
}
start_with_sample() {
  start
  dismiss_about
  wait_for "MUSTER"
}
# Four bytes of the file at the offset, as hex.
bytes_at() { od -A n -t x1 -j "$2" -N 4 "$1" | tr -d ' \n'; }

make_demo
data="$demo/MUSTER.MAN/TARVOPG.DAT"
[ -f "$data" ] || fail "the sample company has no tax data"

start_with_sample
keys F6
wait_for "Gewerbeertrag"
wait_for " 285400 "
clear_field
keys 1 2 3 4 5 6
keys M-h Down
wait_for "Hinzurechnungen nach § 8 GewStG"
clear_field
keys 7 0 0 0 0
keys Enter
# 70.000 and the sample's 7.800 and 2.500.
wait_for "80.300"
keys Enter
wait_gone "Letzte Änderung" "OK did not close the dialog"
quit

[ "$(wc -c < "$data")" -eq 298 ] || fail "TARVOPG.DAT is not 298 bytes"
[ "$(bytes_at "$data" 0)" = "40e20100" ] || fail "profit on disk: $(bytes_at "$data" 0)"
[ "$(bytes_at "$data" 96)" = "70110100" ] || fail "addition 1 on disk: $(bytes_at "$data" 96)"

start_with_sample
keys F6
wait_for " 123456 "
wait_for "80.300"
keys M-h Down
wait_for " 70000 "
keys Escape
keys Escape
quit
