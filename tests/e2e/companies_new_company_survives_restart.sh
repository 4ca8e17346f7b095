#!/bin/sh
# A new company made with Alt+F3, its municipality picked from the
# multiplier list beside the town line; after quitting and starting again the
# company line shows it, and its master file holds what was typed.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo
[ -f "$demo/HEBESATZ.DAT" ] || fail "no multiplier file in the demo directory"

start
wait_for "Gewerbesteuer-Berechnung"
send Escape
wait_gone "Gewerbesteuer-Berechnung"
send M-F3
wait_for "Firmenstammdaten"
send "TEST" Tab "Test GmbH" Tab "Werk 2" Tab Tab "20095 Hamburg" Tab Down
wait_for "HANNOVER"
send Enter
wait_for "Gemeinde     HAMBURG"
send Enter
wait_for "TEST │ Test GmbH Werk 2"
quit

master="$demo/TEST.MAN/FISTAMM.GST"
[ -f "$master" ] || fail "no master file"
[ "$(wc -c < "$master")" = 174 ] || fail "master file of $(wc -c < "$master") bytes"
grep -q "HAMBURG" "$master" || fail "municipality not in the master file"

start
screen | tail -3 | grep -qF " TEST │ Test GmbH Werk 2" || fail "company line after the restart"
quit
echo "PASS"
