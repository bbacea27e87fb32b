#!/usr/bin/env bash
# Without a display the game says why in one line on standard error and exits
# with status 1 at once, instead of running in a window nobody can see (SDL
# would otherwise fall back to its offscreen driver).
# Usage: no_display.sh TARN_BINARY
set -euo pipefail
tarn=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A session's own runtime folder, as a login gives one; without it the
# Wayland client library adds a complaint of its own.
export XDG_RUNTIME_DIR=$scratch
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# In the sanitized build: a leak inside libdbus is not the game's (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/libdbus_leak.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# run_case NAME EXPECTED_LINE_START [VAR=VALUE...]: the game, run with the
# given environment, must end within 2 s with status 1 and print one line.
run_case() {
  local name=$1 expected=$2
  shift 2
  local status=0 output
  output=$(cd "$scratch" && env "$@" timeout 2 "$tarn" 2>&1) || status=$?
  echo "$name: status $status: $output"
  [[ $status -ne 124 ]] || { echo "FAIL: $name: still running after 2 s" >&2; exit 1; }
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
