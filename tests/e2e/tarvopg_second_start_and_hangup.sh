#!/bin/sh
# A second tarvopg on the same program directory is refused with one
# "Error: " line; a SIGHUP or SIGTERM ends the first one with its settings
# saved and the terminal restored.
set -eu
build="$1"
src="$2"
demo="$(mktemp -d)"
base="tarvo-e2e-$$"
sock="$base"
cleanup() {
  tmux -L "$base-HUP" kill-server 2>/dev/null || true
  tmux -L "$base-TERM" kill-server 2>/dev/null || true
  rm -rf "$demo"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1"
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

"$src/tools/make_demo_dir.sh" "$build" "$demo"

for sig in HUP TERM; do
  sock="$base-$sig"
  rm -f "$demo/TARVOPG.CFG" "$demo/exit.code" "$demo/pid"
  tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
    "cd '$demo' && stty -g > stty.before && sh -c 'echo \$\$ > pid; exec ./tarvopg'; echo \$? > exit.code; stty -g > stty.after; echo DONE; sleep 60"
  wait_for "Byte frei)"

  set +e
  second="$(cd "$demo" && ./tarvopg < /dev/null)"
  rc=$?
  set -e
  second="$second rc=$rc"
  case "$second" in
    "Error: Program directory already in use"*"rc=1") ;;
    *) fail "second start gave: $second" ;;
  esac

  kill -"$sig" "$(cat "$demo/pid")"
  wait_for "DONE"
  [ "$(cat "$demo/exit.code")" = 1 ] || fail "SIG$sig: exit code $(cat "$demo/exit.code")"
  [ -f "$demo/TARVOPG.CFG" ] || fail "SIG$sig: settings not saved"
  cmp -s "$demo/stty.before" "$demo/stty.after" || fail "SIG$sig: terminal modes not restored"
  tmux -L "$sock" kill-server 2>/dev/null || true
done
echo "PASS"
