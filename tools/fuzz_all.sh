#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, JOBS of them at a time (default
# 1), starting from the seed corpus and the corpus earlier runs grew, and
# prints per target the inputs run and the faults found. Exit code 1 when
# any target found a fault; the inputs that show it are kept, until the
# next run, in BUILD/fuzz-findings/TARGET/. The build directory is $FUZZ_BUILD
# (default build-fuzz), made by tools/build_fuzzers.sh with $BUILD_JOBS
# compiler jobs (default: all cores).
# Usage: tools/fuzz_all.sh SECONDS [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz_all.sh SECONDS [JOBS]}
jobs=${2:-1}
build=${FUZZ_BUILD:-build-fuzz}

tools/build_fuzzers.sh "$build" "${BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
tools/make_fuzz_corpus.sh "$build" "$seeds"
# The targets' scratch program directories, in memory where there is some.
scratch=$(mktemp -d /dev/shm/tarvo-fuzz-run.XXXXXX 2>/dev/null || mktemp -d)
export TARVO_FUZZ_DIR=$scratch
trap 'rm -rf "$scratch"' EXIT
logs="$build/fuzz-logs"
rm -rf "$logs"
mkdir -p "$logs"

# The seed folder of a target is named after its source file, the program
# after its module and source file (multipliers_multiplier_store_fuzz).
seed_dir_of() {
  local name=$1 dir
  for dir in "$seeds"/*/; do
    dir=${dir%/}
    [[ $name == *_"$(basename "$dir")" ]] && { echo "$dir"; return; }
  done
}

run_one() {
  local exe=$1 name
  name=$(basename "$exe")
  local corpus="$build/fuzz-corpus/$name" findings="$build/fuzz-findings/$name/"
  # Findings are those of this run: an input kept from an earlier one may
  # show a fault mended since.
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  local seed
  # A target without seeds starts from its own corpus alone.
  seed=$(seed_dir_of "$name" || true)
  # Inputs beyond 16 KB only slow the readers down; a hang of 10 s is a fault.
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$findings" "$corpus" ${seed:+"$seed"} \
    >"$logs/$name.log" 2>&1 || true
}

targets=$(find "$build" -type f -name '*_fuzz' -perm -u+x | sort)
running=0
for exe in $targets; do
  run_one "$exe" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-36s %14s %10s %9s\n' target executions exec/s findings
for exe in $targets; do
  name=$(basename "$exe")
  log="$logs/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$build/fuzz-findings/$name" -type f | wc -l)
  printf '%-36s %14s %10s %9s\n' "$name" "${execs:-?}" "${rate:-?}" "$found"
  if [[ $found -gt 0 || -z $execs ]]; then
    status=1
    echo "--- $name: $(find "$build/fuzz-findings/$name" -type f | head -3 | tr '\n' ' ')"
    grep -A30 -m1 -E 'ERROR|==[0-9]+==|runtime error|deadly signal' "$log" | head -40 || tail -20 "$log"
  fi
done
exit $status
