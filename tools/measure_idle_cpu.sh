#!/usr/bin/env bash
# Starts the framework demo in a detached tmux session, leaves it idle for a
# few seconds and prints the share of one CPU that it used meanwhile.
# Usage: tools/measure_idle_cpu.sh [path/to/tvdemo] [seconds]
set -euo pipefail

demo=${1:-$(dirname "$0")/../build/bin/tvdemo}
seconds=${2:-5}
session=tvdemo-idle-$$

if [[ ! -x $demo ]]; then
  echo "no demo program at $demo (build the tvdemo target first)" >&2
  exit 1
fi
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

tmux new-session -d -s "$session" -x 80 -y 25 "$demo"
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT
sleep 1  # let it start and draw

pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')
ticks() {
  # Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
  # The command name (field 2) may hold blanks, so cut after its ")".
  local rest
  rest=$(sed 's/^.*) //' "/proc/$pid/stat")
  awk '{ print $12 + $13 }' <<<"$rest"
}

hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)

awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "idle CPU: %.2f%% of one core over %.1f s\n", 100 * t / hz / (e - s), e - s }'
