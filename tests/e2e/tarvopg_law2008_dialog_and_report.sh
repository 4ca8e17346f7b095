#!/bin/sh
# The trade tax under the law from 2008 on the demo's second company: its
# dialog from the Eingabe menu, changed and stored in GEWST08.DAT and found
# again; its report from the Listen menu on the screen, into a text file
# equal to tarvocalc --law 2008 --report, and to LPT1 (a file) behind the
# print dialog; a report window left open comes back at the next start, in
# a 132x43 terminal.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/printing_steps.inc"

gewst08_field() {  # the 8-byte field k of GEWST08.DAT as a decimal number
  od -A n -t d8 -j $((8 + 8 * $1)) -N 8 "$demo/BRANDL.MAN/GEWST08.DAT" | tr -d ' '
}
open_dialog() {
  keys M-e
  keys 2
  wait_for "Gewerbesteuer ab 2008 (Euro)"
}
open_report_options() {
  keys M-l
  keys 2
  wait_for "Anschrift in"
}
# Empties the focused amount and types $1.
replace() {
  keys End BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
  send -l "$1"
  sleep 0.3
}

make_demo
rm -f "$demo/TARVODR.DRV"
printf 'LPT1=file:LPT1.OUT\n' > "$demo/PORTS.INI"
launch
wait_for "Drucker-Datei nicht gefunden!"
keys Enter
dismiss_about
define_driver_and_assign_printer "Test" "27 64" "12" "TEST"

# The second company; the list stands on the open one.
keys F3
wait_for "Mandanten-Auswahl"
keys Home Enter
wait_for "BRANDL │ Elektro Brandl e.K."

# The dialog shows the demo's figures, beside each group what the report
# takes of it; the profit and, in the § 8 Nr. 1 group, the licences change.
open_dialog
wait_for "185.000"
screen | grep -qE "Hinzurechnungen \(§ 8 Nr\. 1\) +6\.650,00 " || fail "the group's addition is not shown"
screen | grep -qE "Kürzungen \(§ 9\) +2\.520,00 " || fail "the reductions are not shown"
keys Tab
replace 190000
keys M-h Down
wait_for "Hinzurechnungen nach § 8 Nr. 1 GewStG"
wait_for "Miete unbewegliche WG, 1/2 (§ 8 Nr. 1 e)"
keys Tab Tab Tab Tab Tab
replace 6000
keys Enter
wait_gone "Hinzurechnungen nach § 8 Nr. 1 GewStG" "the group dialog did not close"
wait_for "6.775,00"
keys Enter
wait_gone "Gewerbesteuer ab 2008 (Euro)" "OK did not close the dialog"
[ "$(gewst08_field 0)" = 190000 ] || fail "profit on disk: $(gewst08_field 0)"
[ "$(gewst08_field 6)" = 6000 ] || fail "licences on disk: $(gewst08_field 6)"
[ "$(gewst08_field 23)" = 467 ] || fail "multiplier on disk: $(gewst08_field 23)"
cp "$demo/BRANDL.MAN/GEWST08.DAT" "$demo/stored.dat"

# Reopened: the same values; Esc leaves the file as it was.
open_dialog
wait_for "190.000"
wait_for "6.775,00"
keys Tab
replace 1
keys Escape
wait_gone "Gewerbesteuer ab 2008 (Euro)" "Esc did not close the dialog"
cmp -s "$demo/BRANDL.MAN/GEWST08.DAT" "$demo/stored.dat" || fail "Esc changed GEWST08.DAT"

# The report on the screen.
open_report_options
keys Enter
wait_for "GewSt ab 2008 BRANDL"
wait_for "Gewerbesteuer für den Erhebungszeitraum 2024"
wait_for "Rechtsstand EZ 2020"
keys PgDn
wait_for "Gewerbeertrag vor Verlustabzug"
keys Escape
wait_gone "GewSt ab 2008 BRANDL" "Esc did not close the report window"

# Into a text file: the very bytes of tarvocalc.
open_report_options
keys Down Down Enter
wait_for "Gewerbesteuer ab 2008 speichern"
wait_for "BRANDL.G08"
keys Enter
wait_gone "Gewerbesteuer ab 2008 speichern" "the file dialog did not close"
i=0
while [ ! -s "$demo/BRANDL.G08" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
"$build/bin/tarvocalc" "$demo" BRANDL --law 2008 --report > "$demo/expected.txt" 2>/dev/null ||
  fail "tarvocalc --law 2008 --report failed"
cmp -s "$demo/BRANDL.G08" "$demo/expected.txt" || fail "BRANDL.G08 differs from tarvocalc"
grep -q "Zum 31.12.2024" "$demo/BRANDL.G08" || fail "the report lacks the loss carried forward"

# To the printer: the print dialog with printer 1; LPT1 gets the driver's
# init bytes, every line behind the margin and the exit byte.
open_report_options
keys Up Enter
wait_for "DRUCKEN"
keys M-d
keys Down
wait_for "Druckerbezeichnung"
# Printer 2 still names the demo's PDF definition, which sorts first.
keys Down
keys M-o
wait_for " TEST"
keys M-o
wait_gone "DRUCKEN" "the print dialog did not close"
i=0
while [ "$(tail -c 1 "$demo/LPT1.OUT" 2>/dev/null | od -An -tx1 | tr -d ' ')" != "0c" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
{ printf '\033@\r'; sed 's/^/        /' "$demo/expected.txt"; printf '\014'; } > "$demo/expected.prn"
cmp -s "$demo/LPT1.OUT" "$demo/expected.prn" || fail "LPT1 got other bytes than prologue, margin, lines, epilogue"

# A window left open over a quit comes back, built anew, at 132x43. The
# options dialog keeps the destination chosen last.
open_report_options
keys Up Enter
wait_for "GewSt ab 2008 BRANDL"
quit
start 132 43
wait_for "GewSt ab 2008 BRANDL"
wait_for "Rechtsstand EZ 2020"
wait_for "Gewinn aus Gewerbebetrieb (§ 7)                              190.000,00"
keys Escape
wait_gone "GewSt ab 2008 BRANDL" "Esc did not close the restored window"
open_dialog
wait_for "190.000"
keys Escape
quit
