#!/bin/sh
# The framework demo as a new user meets it, in tmux at 80x25 and at 132x43:
# it fills the width and at most 25 rows, answers keys and mouse clicks,
# quits with Alt+X and gives the terminal back as it was.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

tvdemo="$build/bin/tvdemo"
[ -x "$tvdemo" ] || fail "no tvdemo in $build/bin"

# Starts the demo on a new tmux server of the given size; the shell around
# it leaves the terminal modes and the exit code as launch does for tarvopg.
launch_demo() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  e2e_starts=$((e2e_starts + 1))
  sock="$e2e_sock_base-$e2e_starts"
  rm -f "$demo/exit.code" "$demo/stty.before" "$demo/stty.after"
  tmux -L "$sock" new-session -d -s e2e -x "$1" -y "$2" \
    "cd '$demo' && stty -g > stty.before && '$tvdemo'; echo \$? > exit.code; stty -g > stty.after; echo DONE; sleep 60"
}
# A left click at a 0-based cell, press and release in one read.
click() {
  send -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' $(($1 + 1)) $(($2 + 1)) $(($1 + 1)) $(($2 + 1)))"
}

for size in "80 25" "132 43"; do
  set -- $size
  width=$1
  rows=$(($2 < 25 ? $2 : 25))
  launch_demo "$1" "$2"
  wait_for "Text 1"
  wait_for "Alt+X Exit  F3 New  Alt+F3 Close  F10 Menu"
  screen | sed -n "${rows}p" | grep -qF "Alt+X Exit" || fail "$size: status line not on row $rows"
  # The desktop's last row runs the full width, under the window.
  pattern=$(i=0; while [ $i -lt "$width" ]; do printf '\342\226\221'; i=$((i + 1)); done)
  [ "$(screen | sed -n "$((rows - 1))p")" = "$pattern" ] || fail "$size: desktop not $width columns wide"

  keys F3
  wait_for "Text 2"
  keys F10
  keys Enter
  wait_for "Dialog of controls"
  wait_for "Opens a window with some text"
  keys Escape
  keys Escape
  wait_gone "Dialog of controls" "$size: Esc did not leave the menu"
  keys M-F3
  wait_gone "Text 2" "$size: Alt+F3 did not close the window"
  keys F4
  wait_for "Digits"
  keys Escape
  wait_gone "Digits" "$size: Esc did not close the dialog of controls"

  click 3 0  # "File" on the menu bar
  wait_for "Dialog of controls"
  click $((width - 10)) 20  # outside the box: closes the menu
  wait_gone "Dialog of controls" "$size: a click outside did not close the menu"
  click 5 2  # the close icon of window 1
  wait_gone "Text 1" "$size: a click on the close icon did not close the window"

  keys M-x
  expect_exit 0 "$size: "
  cmp -s "$demo/stty.before" "$demo/stty.after" || fail "$size: terminal modes not restored"
  if screen | grep -qF "Alt+X Exit"; then fail "$size: demo screen left behind"; fi
done

# Resized while it runs, smaller and larger: the desktop, the status line
# and the menu bar follow the terminal's width.
launch_demo 132 43
wait_for "Text 1"
for size in "80 25" "100 30" "60 20" "132 43"; do
  set -- $size
  tmux -L "$sock" resize-window -t e2e -x "$1" -y "$2"
  rows=$(($2 < 25 ? $2 : 25))
  pattern=$(i=0; while [ $i -lt "$1" ]; do printf '\342\226\221'; i=$((i + 1)); done)
  i=0
  until [ "$(screen | sed -n "$((rows - 1))p")" = "$pattern" ] &&
    screen | sed -n "${rows}p" | grep -qF "Alt+X Exit  F3 New"; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "resized to $size: desktop or status line do not follow"
    sleep 0.1
  done
done
keys M-x
expect_exit 0 "after resizing: "
echo "PASS"
