#!/usr/bin/env bash
# Runs sound_cost against a private PulseAudio server playing into a null
# sink, the way a desktop plays the game, with a runtime folder of its own so
# that no desktop's sound is touched. Without pulseaudio installed it runs
# with SDL's dummy audio driver, whose device mixes as often but hears nothing.
# Usage: bench/sound_cost.sh [BUILD_DIR [FRAMES SAMPLES]]
set -euo pipefail
build=${1:-build}
shift || true
cd "$(dirname "$0")/.."
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  SDL_AUDIODRIVER=dummy "$build/bench/sound_cost" "$@"
  exit 0
fi
source tests/e2e/pulse_lib.sh
scratch=$(mktemp -d)
PULSE_PID=""
trap '[[ -z $PULSE_PID ]] || { kill "$PULSE_PID"; wait "$PULSE_PID" 2>/dev/null; }; rm -rf "$scratch"' EXIT
start_private_pulse "$scratch" bench "$scratch/log" || exit 1
SDL_AUDIODRIVER=pulseaudio "$build/bench/sound_cost" "$@"
