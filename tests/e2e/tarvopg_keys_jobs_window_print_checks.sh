#!/bin/sh
# Keys that arrive together and the running-jobs window. Esc and F4 sent in
# one write are Esc and then F4 (the options dialog of the tax report), not
# the quit key Alt+F4; the modifier-encoded Alt+F4 still quits. The print
# dialog refuses the pages 5 to 2 and a margin of 250. With three jobs held
# by a printer that is switched off, Alt+E in the running-jobs window moves
# the third job up (not the "Eingabe" menu); once the port is idle, its
# status line follows the printer coming on within a second, without a key.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/spooler_steps.inc"

make_demo
mkfifo "$demo/printer"
printf 'LPT1=device:%s\n' "$demo/printer" > "$demo/PORTS.INI"
start
dismiss_about

# Esc, then F4 as xterm and tmux send it, in one write.
send -l "$(printf '\033\033OS')"
wait_for "Iterationsschritte"
screen | grep -qF "DONE" && fail "Esc and F4 together quit the program"
keys Escape
wait_gone "Iterationsschritte" "Esc did not close the options dialog"

# The print dialog refuses what would print nothing or cut every line.
keys F4
wait_for "Iterationsschritte"
screen | grep -qF "(•) Drucker" || keys Tab Down
keys Enter
wait_for "DRUCKEN"
keys BSpace BSpace BSpace 5 Tab BSpace BSpace BSpace 2 Enter
wait_for "liegt hinter der Seite"
keys Enter
wait_gone "liegt hinter" "the message did not close"
wait_for "DRUCKEN"
keys BSpace BSpace BSpace 1 M-r BSpace BSpace BSpace 2 5 0 Enter
wait_for "Der linke Rand darf höchstens 183"
keys Enter
wait_for "DRUCKEN"
keys Escape
wait_gone "DRUCKEN" "Esc did not cancel the print dialog"

# Three jobs on a printer that is off; the third with two copies.
print_tax_report "NUR TEXT"
print_tax_report "NUR TEXT"
keys F4
wait_for "Iterationsschritte"
keys Enter
wait_for "DRUCKEN"
keys M-k BSpace BSpace BSpace 2 M-o
wait_gone "DRUCKEN" "the print dialog did not close"

keys M-o
keys l
wait_for "Laufende Druckauftr"
wait_for "3. Gewerbesteuer MUSTER 2x"
keys Down Down
keys M-e
wait_for "2. Gewerbesteuer MUSTER 2x"
wait_for "3. Gewerbesteuer MUSTER 1x"

# Idle again: the port's status follows the printer without a key.
keys M-a
wait_gone "1. Gewerbesteuer" "Alle löschen left the jobs"
wait_for "<leer>"
wait_for "Status: Ausgeschaltet"
cat "$demo/printer" > /dev/null &
reader=$!
i=0
until screen | grep -qE "LPT1 +Status: ON-LINE"; do
  i=$((i + 1))
  [ $i -lt 10 ] || { kill $reader 2>/dev/null; fail "the idle port's status did not change within a second"; }
  sleep 0.1
done
kill $reader 2>/dev/null || true

# The window's hot key Alt+O closes it; then Alt+F4 as tmux encodes it quits.
keys M-o
wait_gone "Laufende Druckauftr" "Alt+O did not close the window"
quit
echo "PASS"
