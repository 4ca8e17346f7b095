#!/bin/sh
# Print commands that misbehave, in the real program. One that never reads
# and never ends is ended by "Alle löschen", by a SIGTERM of the program and
# by its death (SIGKILL); none is left running. One that reads the whole job
# and exits with 1 leaves the job failed in the running-jobs window. One
# that ends at once is started once (not in a loop) and the port reads
# "Keine Verbindung".
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/spooler_steps.inc"

# Ended: no such process, or one only waiting for whoever inherited it.
gone() {
  ! kill -0 "$1" 2> /dev/null || grep -q ') Z' "/proc/$1/stat" 2> /dev/null
}
wait_process_gone() {
  i=0
  while ! gone "$1"; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "$2"
    sleep 0.1
  done
}
# The newest process id the command noted.
command_pid() {
  i=0
  while [ ! -s "$demo/pids" ] && [ $i -lt 50 ]; do
    i=$((i + 1))
    sleep 0.1
  done
  tail -n 1 "$demo/pids"
}
use_command() {
  printf '#!/bin/sh\necho $$ >> "%s/pids"\n%s\n' "$demo" "$1" > "$demo/print.sh"
  chmod +x "$demo/print.sh"
  printf 'LPT1=command:%s\n' "$demo/print.sh" > "$demo/PORTS.INI"
  rm -f "$demo/pids"
}
show_jobs() {
  keys M-F4
  wait_for "Laufende Druckauftr"
}

make_demo
use_command "exec sleep 1000"
start
dismiss_about
print_tax_report "NUR TEXT"
show_jobs
wait_for "1. Gewerbesteuer"
pid="$(command_pid)"
kill -0 "$pid" 2> /dev/null || fail "the command is not running"
keys M-a
wait_gone "1. Gewerbesteuer" "Alle löschen left the job"
wait_process_gone "$pid" "Alle löschen left the command running"
quit

for sig in TERM KILL; do
  start
  print_tax_report "NUR TEXT"
  pid="$(command_pid)"
  kill -0 "$pid" 2> /dev/null || fail "SIG$sig: the command is not running"
  kill -"$sig" "$(cat "$demo/pid")"
  wait_for "DONE"
  wait_process_gone "$pid" "SIG$sig of the program left the command running"
done

use_command 'cat > /dev/null; exit 1'
start
print_tax_report "NUR TEXT"
show_jobs
wait_for "Status: Fehlgeschlagen"
wait_for "1. Fehler: Gewerbesteuer"
keys M-a
wait_gone "1. Fehler: Gewerbesteuer" "Alle löschen left the failed job"
quit

use_command "exit 1"
start
print_tax_report "NUR TEXT"
show_jobs
wait_for "Status: Keine Verbindung"
sleep 2
[ "$(wc -l < "$demo/pids")" -eq 1 ] || fail "the command was started $(wc -l < "$demo/pids") times"
keys M-a
wait_gone "1. Gewerbesteuer" "Alle löschen left the job"
quit
echo "PASS"
