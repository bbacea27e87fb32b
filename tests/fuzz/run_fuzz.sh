#!/usr/bin/env bash
# Builds the board fuzz target with clang's libFuzzer (plus the address and
# undefined-behaviour sanitizers) and runs it for a bounded time.
# Usage: run_fuzz.sh REPO_ROOT WORK_DIR SECONDS
set -euo pipefail
repo=$1 work=$2 seconds=$3
mkdir -p "$work/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$repo" "$repo"/board/*.cpp "$repo/tests/fuzz/board_fuzz.cpp" -o "$work/board_fuzz"
# -timeout catches a trace that never ends; -rss_limit_mb one that grows forever.
"$work/board_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
  -print_final_stats=1 "$work/corpus"
