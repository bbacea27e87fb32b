#!/usr/bin/env bash
# Without a display the game says why in one line on standard error and exits
# with status 1 at once, instead of running in a window nobody can see (SDL
# would otherwise fall back to its offscreen driver).
# Usage: no_display.sh TARN_BINARY
set -euo pipefail
tarn=$1
source "$(dirname "$0")/stream_lib.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A session's own runtime folder, as a login gives one; without it the
# Wayland client library adds a complaint of its own.
export XDG_RUNTIME_DIR=$scratch
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# In the sanitized build: a leak inside libdbus is not the game's (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/libdbus_leak.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# How long the game takes here to find no display and end, measured first in
# this run: every case is judged against it, so a busy machine slows the
# limit with the game. (The outer limit only keeps a hang from holding the
# suite; it is not what the test judges.)
started=$EPOCHREALTIME
status=0
(cd "$scratch" && timeout 300 "$tarn" >/dev/null 2>&1) || status=$?
[[ $status -eq 1 ]] || { echo "FAIL: baseline: status $status" >&2; exit 1; }
baseline_ms=$(( (${EPOCHREALTIME/./} - ${started/./}) / 1000 ))
limit_ms=$(( 10 * baseline_ms + 1000 ))
limit_s=$(( limit_ms / 1000 + 1 ))
echo "baseline: ${baseline_ms} ms, limit ${limit_ms} ms"

# finished NAME STARTED STATUS: the case ended within the limit.
finished() {
  local name=$1 started=$2 status=$3 took_ms
  took_ms=$(( (${EPOCHREALTIME/./} - ${started/./}) / 1000 ))
  [[ $status -ne 124 && $took_ms -le $limit_ms ]] ||
    { echo "FAIL: $name: took ${took_ms} ms, limit ${limit_ms} ms" >&2; exit 1; }
}

# run_case NAME EXPECTED_LINE_START [VAR=VALUE...]: the game, run with the
# given environment, must end within the limit with status 1 and print one
# line.
run_case() {
  local name=$1 expected=$2
  shift 2
  local status=0 output started=$EPOCHREALTIME
  output=$(cd "$scratch" && env "$@" timeout "$limit_s" "$tarn" 2>&1) || status=$?
  echo "$name: status $status: $output"
  finished "$name" "$started" "$status"
  [[ $status -eq 1 ]] || { echo "FAIL: $name: status $status" >&2; exit 1; }
  [[ $(wc -l <<<"$output") -eq 1 ]] || { echo "FAIL: $name: not one line" >&2; exit 1; }
  [[ $output == "$expected"* ]] || { echo "FAIL: $name: message" >&2; exit 1; }
}

run_case "no display at all" "tarn: cannot open a display: "
run_case "a display with no server" "tarn: cannot open a display: " DISPLAY=:99999
run_case "a driver that does not exist" "tarn: cannot open a display: none-such not available" \
  SDL_VIDEODRIVER=none-such
# Set but empty counts as unset: SDL would otherwise try every driver and run
# on the offscreen one, unseen.
run_case "an empty SDL_VIDEODRIVER" "tarn: cannot open a display: " SDL_VIDEODRIVER=

# The line cannot be written: standard error closed, on a full device, on a
# pipe whose reader has gone, or on a full pipe nobody reads. The game must
# still end at once with status 1 (a pipe with no reader would otherwise end
# it by SIGPIPE, a full one hold it for ever).
stream_case() {
  local name=$1 status=0 started
  open_broken_stream "$name"
  started=$EPOCHREALTIME
  (cd "$scratch" && with_broken_stderr timeout "$limit_s" "$tarn") || status=$?
  close_broken_stream
  echo "standard error $name: status $status"
  finished "standard error $name" "$started" "$status"
  [[ $status -eq 1 ]] || { echo "FAIL: standard error $name: status $status" >&2; exit 1; }
}
for name in "${BROKEN_STREAMS[@]}"; do stream_case "$name"; done
