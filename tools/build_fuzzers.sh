#!/bin/sh
# Configures and builds the libFuzzer targets with clang into BUILD_DIR
# (default build-fuzz). They are optimised, with the sanitizers on: a debug
# build runs too few inputs a second to find anything in a short run.
# Usage: tools/build_fuzzers.sh [BUILD_DIR] [JOBS]
set -e
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DTARVO_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers make_demo_data resources
