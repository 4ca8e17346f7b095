#!/bin/sh
# Multiplier maintenance from the menu: a municipality typed in lower case
# is stored under its capitals, shown in the list at once and found again
# after a restart; the compacted HEBESATZ.DAT holds it.
set -eu
build="$1"
src="$2"
demo="$(mktemp -d)"
sock="tarvo-e2e-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$demo"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  echo "--- screen ---"
  tmux -L "$sock" capture-pane -p -t e2e 2>/dev/null || true
  exit 1
}
screen() { tmux -L "$sock" capture-pane -p -t e2e; }
wait_for() {
  i=0
  while [ $i -lt 50 ]; do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "did not see: $1"
}
keys() {
  tmux -L "$sock" send-keys -t e2e "$@"
  sleep 0.3
}
start() {
  rm -f "$demo/exit.code"
  tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
    "cd '$demo' && ./tarvopg; echo \$? > exit.code; echo DONE; sleep 60"
  wait_for "Byte frei)"
  if screen | grep -qF "Gewerbesteuer-Berechnung"; then keys Escape; fi
}
open_multipliers() {
  keys M-s
  keys h
  wait_for "Gemeinden"
}
quit() {
  keys M-F4
  wait_for "DONE"
  [ "$(cat "$demo/exit.code")" = 0 ] || fail "exit code $(cat "$demo/exit.code")"
  tmux -L "$sock" kill-server 2>/dev/null || true
}

"$src/tools/make_demo_dir.sh" "$build" "$demo"

start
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
open_multipliers
# The list shows ten of the eleven keys; the new one is the eleventh.
keys End
keys Down
wait_for " QUEDLINBURG"
keys Escape
quit
