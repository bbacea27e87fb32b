#!/usr/bin/env bash
# Without any usable video driver the game says why on standard error and
# exits with status 1 instead of running on null handles.
set -euo pipefail
tarn=$1
status=0
output=$(SDL_VIDEODRIVER=none-such "$tarn" 2>&1) || status=$?
echo "$output"
[[ $status -eq 1 ]] || { echo "FAIL: status $status" >&2; exit 1; }
grep -q "^tarn: cannot create the video system: " <<<"$output" || { echo "FAIL: message" >&2; exit 1; }
