#!/bin/sh
# The tax report of the sample company on a printer: a definition made from
# an empty driver file, bound to printer 1 and chosen in the print dialog;
# LPT1 is a file, which then holds the driver's init bytes and the CR, every
# report line behind the left margin, and the exit byte. A second printer,
# switched off, holds its job: Alt+F4 shows the running jobs instead of
# quitting, and after "Alle löschen" the program can be left.
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/printing_steps.inc"
. "$(dirname "$0")/spooler_steps.inc"

make_demo
rm -f "$demo/TARVODR.DRV"
printf 'LPT1=file:LPT1.OUT\n' > "$demo/PORTS.INI"
launch
wait_for "Drucker-Datei nicht gefunden!"
keys Enter
dismiss_about
define_driver_and_assign_printer "Test" "27 64" "12" "TEST"
# Printer 2 still names the demo's PDF definition, which sorts first.
print_tax_report "TEST" 1
# The file sink closes the file when the job is through.
i=0
while [ "$(tail -c 1 "$demo/LPT1.OUT" 2>/dev/null | od -An -tx1 | tr -d ' ')" != "0c" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
quit
expected_print '\033@\r' '\014' > "$demo/expected.prn"
cmp "$demo/LPT1.OUT" "$demo/expected.prn" || fail "LPT1 got other bytes than prologue, margin, lines, epilogue"

# LPT1 now a printer that is switched off: a device nobody reads.
rm -f "$demo/LPT1.OUT"
mkfifo "$demo/printer"
printf 'LPT1=device:%s\n' "$demo/printer" > "$demo/PORTS.INI"
start
print_tax_report "TEST" 1
keys M-F4
wait_for "Laufende Druckauftr"
wait_for "Status: Ausgeschaltet"
wait_for "1. Gewerbesteuer"
sleep 0.5
screen | grep -qF "DONE" && fail "the program quit while printing"
keys M-a
wait_gone "1. Gewerbesteuer" "Alle löschen left the job"
quit
