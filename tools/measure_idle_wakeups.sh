#!/usr/bin/env bash
# Starts a program in a detached tmux session, leaves it idle and counts how
# often it returns from waiting (poll and the like) meanwhile, through
# strace. Idle means nothing to do: the figure should be 0 per second.
# Usage: tools/measure_idle_wakeups.sh [path/to/program] [seconds] [directory]
set -euo pipefail

program=$(realpath "${1:-$(dirname "$0")/../build/bin/tvdemo}")
seconds=${2:-10}
dir=${3:-$(dirname "$program")}
session=idle-wakeups-$$
sock=idle-wakeups-$$

[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 1; }

out=$(mktemp)
tmux -L "$sock" new-session -d -s "$session" -x 80 -y 25 "cd '$dir' && exec '$program'"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -f "$out"' EXIT
sleep 2  # let it start, draw and settle
pid=$(tmux -L "$sock" list-panes -t "$session" -F '#{pane_pid}')

timeout -s INT "$seconds" strace -f -qq -p "$pid" -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,nanosleep,clock_nanosleep,read -o "$out" || true
waits=$(grep -cE '^([0-9]+ +)?(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait|nanosleep|clock_nanosleep)\(.*= [0-9]' "$out" || true)
reads=$(grep -cE '^([0-9]+ +)?read\(.*= [0-9]' "$out" || true)
awk -v w="$waits" -v r="$reads" -v s="$seconds" \
  'BEGIN { printf "idle wake-ups: %d in %d s (%.2f per second), %d reads\n", w, s, w / s, r }'
