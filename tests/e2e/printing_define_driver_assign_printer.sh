#!/bin/sh
# Printing set up from inside the program: without a driver file the start
# says so; the driver list of printer 1 creates the file with a first
# definition, printer 1 is bound to its key, and both are there after a
# restart.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/printing_steps.inc"

make_demo
rm -f "$demo/TARVODR.DRV"

launch
wait_for "Drucker-Datei nicht gefunden!"
keys Enter
wait_gone "Drucker-Datei nicht gefunden!"
dismiss_about
define_driver_and_assign_printer "Büro 2" "27 64 27 120 1" "12" "BÜRO 2"
quit

[ -s "$demo/TARVODR.DRV" ] || fail "TARVODR.DRV was not made"
[ ! -e "$demo/TARVODR.\$\$\$" ] || fail "the temporary file was left behind"
# The key in code page 437 (Ü is 9A) and the init sequence as typed.
od -An -tx1 -v "$demo/TARVODR.DRV" | tr -d ' \n' | grep -q "0642""9a524f2032" ||
  fail "the key BÜRO 2 is not in TARVODR.DRV"
grep -qF "27 64 27 120 1" "$demo/TARVODR.DRV" || fail "the init sequence is not in TARVODR.DRV"
# Printer 1 is the first field of the assignment block at offset 9.
[ "$(od -An -tx1 -j9 -N7 "$demo/TARVOPG.CFG" | tr -d ' \n')" = "06429a524f2032" ] ||
  fail "printer 1 is not bound to BÜRO 2 in TARVOPG.CFG"

start
sleep 0.5
screen | grep -qF "Drucker-Datei nicht gefunden!" && fail "the driver file was not found again"
dismiss_about
keys M-s
keys d
wait_for "1. Drucker   BÜRO 2"
keys Down
wait_for " BÜRO 2"
keys Escape
keys Escape
wait_gone "1. Drucker"
quit
