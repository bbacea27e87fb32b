#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (plus the address and
# undefined-behaviour sanitizers) and runs it for a bounded time.
# Usage: run_fuzz.sh REPO_ROOT WORK_DIR SECONDS [board|settings_filter]
set -euo pipefail
repo=$1 work=$2 seconds=$3 target=${4:-board}
mkdir -p "$work/corpus-$target"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$repo")
case $target in
  board)
    clang++ "${flags[@]}" "$repo"/board/*.cpp "$repo/tests/fuzz/board_fuzz.cpp" -o "$work/board_fuzz" ;;
  settings_filter)
    # Dear ImGui is Debian's static library, built without the sanitizers.
    # shellcheck disable=SC2046 # pkg-config's flags are meant to split
    clang++ "${flags[@]}" $(pkg-config --cflags imgui) "$repo/game/settings/gui_settings_filter.cpp" \
      "$repo/tests/fuzz/settings_filter_fuzz.cpp" $(pkg-config --libs imgui) -o "$work/settings_filter_fuzz" ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
# -timeout catches a trace that never ends; -rss_limit_mb one that grows forever.
"$work/${target}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
  -print_final_stats=1 "$work/corpus-$target"
