#!/usr/bin/env bash
# Runs every benchmark from the given build folder and prints their tables,
# then one summary table of every figure. Each figure is compared with a
# baseline measured in the same run.
# Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy
# Benchmarks that measure sound open their own device; the rest stay silent.
export SDL_AUDIODRIVER=dummy
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

# Prints a benchmark's own table and keeps its SUMMARY lines for the end.
run() {
  echo "== $1"
  shift
  "$@" | tee >(grep '^SUMMARY|' >>"$summary") | grep -v '^SUMMARY|'
  echo
}

run "frame cost" "$build/bench/frame_cost"
run "sound (against a private PulseAudio)" bash bench/sound_cost.sh "$build"
run "event pump with game controllers" "$build/bench/event_pump_cost"
run "start-up and memory" bash bench/startup_memory.sh "$build"
run "level set-up" "$build/bench/level_setup_cost" 200 60
run "level transitions" "$build/bench/transition_cost" 40
run "frame pacing (under Xvfb)" bash bench/frame_pacing.sh "$build"
run "settings file cost" bash bench/settings_cost.sh "$build"
run "image bound (under Xvfb)" bash bench/image_bound.sh "$build"
sleep 0.2  # the tee's process substitution may still be writing

echo "== summary (2-core machine, no GPU, SDL software renderer, 1280 x 720)"
printf '%-62s %-30s %8s %7s %4s\n' "figure" "baseline (same run)" "ratio" "goal" "met"
while IFS='|' read -r _ figure baseline ratio goal met; do
  printf '%-62s %-30s %8s %7s %4s\n' "$figure" "$baseline" "$ratio" "$goal" "$met"
done <"$summary"
