#!/bin/sh
# The sample company's trade earnings: a new profit and a new first
# addition are typed in, confirmed and kept through quitting; the next start
# shows them again, with the sum of the additions, and TARVOPG.DAT holds them.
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
# Empties the focused amount field.
clear_field() {
  keys End
  for _ in 1 2 3 4 5 6 7 8 9 10; do tmux -L "$sock" send-keys -t e2e BSpace; done
  sleep 0.2
}
start() {
  rm -f "$demo/exit.code"
  tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
    "cd '$demo' && ./tarvopg; echo \$? > exit.code; echo DONE; sleep 60"
  wait_for "Byte frei)"
  # The About box of a start without a stored desktop.
  if screen | grep -qF "Gewerbesteuer-Berechnung"; then keys Escape; fi
  wait_for "MUSTER"
}
quit() {
  keys M-F4
  wait_for "DONE"
  [ "$(cat "$demo/exit.code")" = 0 ] || fail "exit code $(cat "$demo/exit.code")"
  tmux -L "$sock" kill-server 2>/dev/null || true
}
# Four bytes of the file at the offset, as hex.
bytes_at() { od -A n -t x1 -j "$2" -N 4 "$1" | tr -d ' \n'; }

"$src/tools/make_demo_dir.sh" "$build" "$demo"
data="$demo/MUSTER.MAN/TARVOPG.DAT"
[ -f "$data" ] || fail "the sample company has no tax data"

start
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
i=0
while screen | grep -qF "Letzte Änderung"; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "OK did not close the dialog"
  sleep 0.1
done
quit

[ "$(wc -c < "$data")" -eq 298 ] || fail "TARVOPG.DAT is not 298 bytes"
[ "$(bytes_at "$data" 0)" = "40e20100" ] || fail "profit on disk: $(bytes_at "$data" 0)"
[ "$(bytes_at "$data" 96)" = "70110100" ] || fail "addition 1 on disk: $(bytes_at "$data" 96)"

start
keys F6
wait_for " 123456 "
wait_for "80.300"
keys M-h Down
wait_for " 70000 "
keys Escape
keys Escape
quit
