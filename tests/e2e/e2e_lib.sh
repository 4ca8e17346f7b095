# What every end-to-end script needs, sourced at its top:
#   . "$(dirname "$0")/e2e_lib.sh"
# It takes the build and the source directory from the script's arguments,
# lays out a fresh demo program directory in $demo and removes it again on
# exit. The program runs in tmux, 80x25; each start gets a tmux server on a
# socket of its own, named after the script and its process, so that scripts
# run side by side (ctest -j) never see each other's screens. The sockets
# live in a directory of the run's own, so none is left behind.
# Not a test itself: tests/CMakeLists.txt leaves it out.

build="$1"
src="$2"
demo="$(mktemp -d)"
TMUX_TMPDIR="$(mktemp -d)"
export TMUX_TMPDIR
e2e_sock_base="tarvo-$(basename "$0" .sh)-$$"
e2e_starts=0
sock="$e2e_sock_base-0"

e2e_cleanup() {
  n=0
  while [ $n -le $e2e_starts ]; do
    tmux -L "$e2e_sock_base-$n" kill-server 2>/dev/null || true
    n=$((n + 1))
  done
  rm -rf "$demo" "$TMUX_TMPDIR" 2>/dev/null || true
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $1"
  echo "--- screen ---"
  tmux -L "$sock" capture-pane -p -t e2e 2>/dev/null || true
  exit 1
}

screen() { tmux -L "$sock" capture-pane -p -t e2e; }
# Sends the keys as they are; for a script that waits for the screen anyway.
send() { tmux -L "$sock" send-keys -t e2e "$@"; }
# Sends the keys and gives the program a moment to take them in.
keys() {
  send "$@"
  sleep 0.3
}

# Waits up to 10 s for the text to appear on the screen.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "did not see: $1"
}
# Waits up to 10 s for the text to leave the screen; the second argument is
# what to report when it stays.
wait_gone() {
  i=0
  while screen | grep -qF -- "$1"; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "${2:-still there: $1}"
    sleep 0.1
  done
}

# The demo directory: the program, its .RES files and the sample data.
make_demo() { "$src/tools/make_demo_dir.sh" "$build" "$demo"; }

# Starts tarvopg in the demo directory on a new tmux server (the previous one
# is ended), 80x25 or as wide and high as the two arguments say. The shell
# around it leaves, in the demo directory, the process id (pid), the
# terminal modes before and after (stty.before, stty.after) and the exit
# code (exit.code), then shows DONE.
launch() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  e2e_starts=$((e2e_starts + 1))
  sock="$e2e_sock_base-$e2e_starts"
  rm -f "$demo/exit.code" "$demo/pid" "$demo/stty.before" "$demo/stty.after"
  tmux -L "$sock" new-session -d -s e2e -x "${1:-80}" -y "${2:-25}" \
    "cd '$demo' && stty -g > stty.before && sh -c 'echo \$\$ > pid; exec ./tarvopg'; echo \$? > exit.code; stty -g > stty.after; echo DONE; sleep 60"
}
# Launches and waits for the status line's free-memory figure.
start() {
  launch "$@"
  wait_for "Byte frei)"
}
# Closes the About box that a start without a stored desktop shows.
dismiss_about() {
  if screen | grep -qF "Gewerbesteuer-Berechnung"; then keys Escape; fi
}

exit_code() { cat "$demo/exit.code"; }
# Waits for the program to end and checks its exit code (0 unless given).
expect_exit() {
  wait_for "DONE"
  [ "$(exit_code)" = "${1:-0}" ] || fail "${2:-}exit code $(exit_code)"
}
# Alt+F4, then the program must end with exit code 0. The screen stays
# readable until the next launch.
quit() {
  keys M-F4
  expect_exit 0
}
