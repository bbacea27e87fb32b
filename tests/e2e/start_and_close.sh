#!/usr/bin/env bash
# The real game under Xvfb: its window is titled "tarn" and is 1280 × 720, it
# carries the game's 64 × 64 icon (_NET_WM_ICON, which window managers and
# task switchers read), it draws, and closing the window ends it with status 0.
# Usage: start_and_close.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 close_window=$2 repo=$3 artifacts=$4
mkdir -p "$artifacts"

start_xvfb
start_tarn "$tarn" "$repo" "$artifacts/start_and_close.log"

geometry=$(xdotool getwindowgeometry "$TARN_WINDOW")
echo "$geometry"
grep -q "Geometry: 1280x720" <<<"$geometry" || fail "window is not 1280 × 720: $geometry"

# _NET_WM_ICON is the width, the height, then one ARGB word a pixel, row by
# row: the committed icon's pixels exactly, colour channels in their places.
# The game sets it just after its window shows: on a busy machine the window
# can be found first, so the property is waited for.
for ((looks = 0; looks < 300; looks++)); do
  xprop -id "$TARN_WINDOW" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
    sed 's/^_NET_WM_ICON=//; s/, /\n/g' >"$artifacts/window_icon.txt"
  [[ $(head -n 1 "$artifacts/window_icon.txt") == *"not found"* ]] || break
  sleep 0.1
done
echo "_NET_WM_ICON starts: $(head -n 2 "$artifacts/window_icon.txt" | paste -sd ' ')"
{
  echo 64
  echo 64
  convert "$repo/packaging/icons/tarn-64.png" -depth 8 rgba:- |
    od -An -v -tu1 -w4 | awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
} >"$artifacts/window_icon_expected.txt"
cmp -s "$artifacts/window_icon.txt" "$artifacts/window_icon_expected.txt" ||
  fail "the window's icon is not the 64 × 64 icon: $(head -c 80 "$artifacts/window_icon.txt" | paste -sd ' ')"

sleep 1
screenshot "$artifacts/start.png"
size=$(convert "$artifacts/start.png" -format %wx%h info:)
[[ $size == 1280x720 ]] || fail "screenshot is $size"
# The board and the panel are drawn: far more than the black of a bare clear.
colours=$(convert "$artifacts/start.png" -format %k info:)
[[ $colours -gt 100 ]] || fail "the window shows only $colours colours"
if grep -q "Unable to load" "$artifacts/start_and_close.log"; then
  cat "$artifacts/start_and_close.log"
  fail "the game could not load its content"
fi

"$close_window" "$TARN_WINDOW"
wait_tarn_exit 5
[[ $TARN_STATUS -eq 0 ]] || fail "tarn exited with status $TARN_STATUS"
echo "window closed, status 0"
