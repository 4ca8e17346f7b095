#!/bin/sh
# A new company made with Alt+F3, its municipality picked from the
# multiplier list beside the town line; after quitting and starting again the
# company line shows it, and its master file holds what was typed.
set -eu
build="$1"
src="$2"
demo="$(mktemp -d)"
sock="tarvo-e2e-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$demo" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
  echo "--- screen ---"
  tmux -L "$sock" capture-pane -p -t e2e 2>/dev/null || true
  exit 1
}
screen() { tmux -L "$sock" capture-pane -p -t e2e; }
keys() { tmux -L "$sock" send-keys -t e2e "$@"; }
# Waits up to 5 s for the text to appear on the screen.
wait_for() {
  i=0
  while [ $i -lt 50 ]; do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "did not see: $1"
}
start() {
  tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
    "cd '$demo' && ./tarvopg; echo \$? > exit.code; echo DONE; sleep 60"
  wait_for "Byte frei)"
}
quit() {
  keys M-F4
  wait_for "DONE"
  [ "$(cat "$demo/exit.code")" = 0 ] || fail "exit code $(cat "$demo/exit.code")"
  tmux -L "$sock" kill-server 2>/dev/null || true
}

"$src/tools/make_demo_dir.sh" "$build" "$demo"
[ -f "$demo/HEBESATZ.DAT" ] || fail "no multiplier file in the demo directory"

# Waits up to 5 s for the text to leave the screen.
wait_gone() {
  i=0
  while screen | grep -qF -- "$1"; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "still there: $1"
    sleep 0.1
  done
}

start
wait_for "Gewerbesteuer-Berechnung"
keys Escape
wait_gone "Gewerbesteuer-Berechnung"
keys M-F3
wait_for "Firmenstammdaten"
keys "TEST" Tab "Test GmbH" Tab "Werk 2" Tab Tab "20095 Hamburg" Tab Down
wait_for "HANNOVER"
keys Enter
wait_for "Gemeinde     HAMBURG"
keys Enter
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
