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
scratch=$(mktemp -d)
server=""
trap '[[ -z $server ]] || { kill "$server"; wait "$server" 2>/dev/null; }; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
cat >"$scratch/server.pa" <<PA
load-module module-null-sink sink_name=bench rate=48000 channels=1
load-module module-native-protocol-unix socket=$scratch/socket auth-anonymous=1
set-default-sink bench
PA
export XDG_RUNTIME_DIR=$scratch/run PULSE_RUNTIME_PATH=$scratch/run
export PULSE_SERVER=unix:$scratch/socket
HOME=$scratch pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disallow-exit -F "$scratch/server.pa" >"$scratch/log" 2>&1 &
server=$!
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [[ $tries -lt 600 ]] && kill -0 "$server" 2>/dev/null || {
    echo "PulseAudio did not start: $(cat "$scratch/log")" >&2
    exit 1
  }
  sleep 0.1
done
SDL_AUDIODRIVER=pulseaudio "$build/bench/sound_cost" "$@"
