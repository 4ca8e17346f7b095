#!/bin/sh
# tarvopg in a fresh demo directory: menu bar, status line and About box on
# the first start; Esc closes the box; Alt+F4 quits, writes the desktop file
# and gives the terminal back as it was.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo
[ -x "$demo/tarvopg" ] || fail "no tarvopg in the demo directory"

launch
wait_for "Datei  Stammdaten  Eingabe  Listen  Sonstiges"
wait_for "Gewerbesteuer-Berechnung"
# While the box is up, the status line shows the dialog hint.
wait_for "│ Eingaben mit Tab wechseln, mit Enter bestätigen ("
wait_for "Byte frei)"
screen | grep -qF "Version 2.03 (Real Mode)" || fail "no version line in the About box"

send Escape
wait_gone "Gewerbesteuer-Berechnung" "Esc did not close the About box"
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "

send M-F4
expect_exit 0
[ -f "$demo/TARVOPG.DSK" ] || fail "no desktop file written"
[ -f "$demo/TARVOPG.CFG" ] || fail "no settings file written"
cmp -s "$demo/stty.before" "$demo/stty.after" || fail "terminal modes not restored"
if screen | grep -qF "Stammdaten"; then fail "program screen left behind"; fi

# The next start restores the desktop and shows no About box.
launch
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "
if screen | grep -qF "Gewerbesteuer-Berechnung"; then fail "About box after a restored desktop"; fi
send M-F4
expect_exit 0 "second run: "
echo "PASS"
