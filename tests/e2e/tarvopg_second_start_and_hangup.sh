#!/bin/sh
# A second tarvopg on the same program directory is refused with one
# "Error: " line; a SIGHUP or SIGTERM ends the first one with its settings
# saved and the terminal restored.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo

for sig in HUP TERM; do
  rm -f "$demo/TARVOPG.CFG"
  start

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
  expect_exit 1 "SIG$sig: "
  [ -f "$demo/TARVOPG.CFG" ] || fail "SIG$sig: settings not saved"
  cmp -s "$demo/stty.before" "$demo/stty.after" || fail "SIG$sig: terminal modes not restored"
done
echo "PASS"
