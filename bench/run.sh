#!/usr/bin/env bash
# Runs every benchmark from the given build folder and prints their tables.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy
for bench in "$build"/bench/*; do
  [[ -f "$bench" && -x "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench"
  echo
done
