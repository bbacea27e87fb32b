#!/usr/bin/env bash
# Runs every benchmark from the given build folder and prints their tables.
# Each figure is compared with a baseline measured in the same run.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy

echo "== frame cost"
"$build/bench/frame_cost"
echo
echo "== start-up and memory"
bash bench/startup_memory.sh "$build"
echo
