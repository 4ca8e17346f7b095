#!/bin/sh
# tarvopg in a fresh demo directory: menu bar, status line and About box on
# the first start; Esc closes the box; Alt+F4 quits, writes the desktop file
# and gives the terminal back as it was.
set -eu
build="$1"
src="$2"
demo="$(mktemp -d)"
sock="tarvo-e2e-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  tmux -L "$sock-2" kill-server 2>/dev/null || true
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

"$src/tools/make_demo_dir.sh" "$build" "$demo"
[ -x "$demo/tarvopg" ] || fail "no tarvopg in the demo directory"

tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
  "cd '$demo' && stty -g > stty.before && ./tarvopg; echo \$? > exit.code; stty -g > stty.after; echo DONE; sleep 60"

wait_for "Datei  Stammdaten  Eingabe  Listen  Sonstiges"
wait_for "Gewerbesteuer-Berechnung"
# While the box is up, the status line shows the dialog hint.
wait_for "│ Eingaben mit Tab wechseln, mit Enter bestätigen ("
wait_for "Byte frei)"
screen | grep -qF "Version 2.03 (Real Mode)" || fail "no version line in the About box"

tmux -L "$sock" send-keys -t e2e Escape
i=0
while screen | grep -qF "Gewerbesteuer-Berechnung"; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "Esc did not close the About box"
  sleep 0.1
done
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "

tmux -L "$sock" send-keys -t e2e M-F4
wait_for "DONE"
[ "$(cat "$demo/exit.code")" = 0 ] || fail "exit code $(cat "$demo/exit.code")"
[ -f "$demo/TARVOPG.DSK" ] || fail "no desktop file written"
[ -f "$demo/TARVOPG.CFG" ] || fail "no settings file written"
cmp -s "$demo/stty.before" "$demo/stty.after" || fail "terminal modes not restored"
if screen | grep -qF "Stammdaten"; then fail "program screen left behind"; fi
tmux -L "$sock" kill-server
sock="$sock-2"

# The next start restores the desktop and shows no About box.
tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
  "cd '$demo' && ./tarvopg; echo \$? > exit.code; echo DONE; sleep 60"
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "
if screen | grep -qF "Gewerbesteuer-Berechnung"; then fail "About box after a restored desktop"; fi
tmux -L "$sock" send-keys -t e2e M-F4
wait_for "DONE"
[ "$(cat "$demo/exit.code")" = 0 ] || fail "second run: exit code $(cat "$demo/exit.code")"
echo "PASS"
