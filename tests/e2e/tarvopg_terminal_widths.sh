#!/bin/sh
# tarvopg started in a 132x43 terminal, then resized to 80x25, 100x30 and
# back to 132x43, in the normal mode and after a screen-mode switch: the
# menu bar and the status line always reach the last column in their colour
# with all five menu titles and all three status keys, and a double-line
# frame keeps its square corners after the switch. A desktop stored at one
# width and restored at another leaves them as wide as the screen too.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo
start 132 43
dismiss_about
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "

# Row n (1-based) with its colours; trailing blanks kept.
coloured_row() { tmux -L "$sock" capture-pane -p -e -N -t e2e -S $(($1 - 1)) -E $(($1 - 1)); }
plain_row() { coloured_row "$1" | sed 's/\x1b\[[0-9;]*m//g'; }
# The background colours set in row n, one per line.
backgrounds() {
  coloured_row "$1" | grep -o '\[[0-9;]*m' | tr -d '[m' | tr ';' '\n' |
    grep -E '^(4[0-9]|10[0-7])$' | sort -u
}
# Whether row n is a bar: width characters, one background, and the texts.
is_bar() {
  row=$1 width=$2
  shift 2
  [ "$(plain_row "$row" | tr -d '\n' | LC_ALL=C.UTF-8 wc -m)" = "$width" ] || return 1
  [ "$(backgrounds "$row" | wc -l)" = 1 ] || return 1
  for text in "$@"; do plain_row "$row" | grep -qF -- "$text" || return 1; done
}
# Waits up to 5 s for the menu bar on row 1 and the status line on the row
# given to span the width.
check_bars() {
  width=$1 status_row=$2 when=$3
  i=0
  until is_bar 1 "$width" Datei Stammdaten Eingabe Listen Sonstiges &&
    is_bar "$status_row" "$width" "F3 Öffnen" "F10 Menü" "Alt+F4 Ende"; do
    i=$((i + 1))
    [ $i -lt 50 ] || {
      echo "menu bar: [$(plain_row 1)]"
      echo "status line: [$(plain_row "$status_row")]"
      fail "$when: menu bar or status line not ${width} columns wide"
    }
    sleep 0.1
  done
}
resize() { tmux -L "$sock" resize-window -t e2e -x "$1" -y "$2"; }

# In the normal mode at most 25 rows, after the switch at most 50.
for mode in 25 50; do
  check_bars 132 $((43 < mode ? 43 : mode)) "$mode lines, start"
  for size in "80 25" "100 30" "132 43"; do
    set -- $size
    resize "$1" "$2"
    check_bars "$1" $(($2 < mode ? $2 : mode)) "$mode lines, ${1}x$2"
  done
  [ $mode = 50 ] || { keys M-o; keys b; }
done

# The About box has a double frame: square corners, never round ones.
keys M-o
keys i
wait_for "Gewerbesteuer-Berechnung"
screen | grep -qF "╔" || fail "the About box has no double-line corner"
if screen | grep -qE "╭═|═╮|╰═|═╯"; then fail "a double-line frame with a rounded corner"; fi
keys Escape
wait_gone "Gewerbesteuer-Berechnung"
quit

# The desktop stored at 132 columns, restored at 80.
[ -f "$demo/TARVOPG.DSK" ] || fail "no desktop file written"
start 80 25
check_bars 80 25 "desktop of 132 columns restored at 80"
quit
echo "PASS"
