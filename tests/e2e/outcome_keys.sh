#!/usr/bin/env bash
# The real game under Xvfb, played out without a mouse: the level clock runs
# out, "Failure" opens with its button framed as the keyboard's focus, and
# Return, then keypad Enter, then space each start the level again on a fresh
# board. The pointer never enters the game's window, so no mouse event
# reaches it. The game runs under faketime at eight times the real rate, so
# that level 0's minute passes in under eight seconds; everything it times
# (the level clock, the GUI's fades, its sleeps) speeds up alike.
# Usage: outcome_keys.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/outcome_keys
rm -rf "$artifacts"
mkdir -p "$artifacts"

# A working folder of its own, so that the settings file the GUI saves lands
# there and none from an earlier run shapes the window.
workdir=$(mktemp -d)
trap 'cleanup_e2e; rm -rf "$workdir"' EXIT
ln -s "$repo/content" "$workdir/content"
printf '#!/bin/sh\nexec faketime -f "+0 x8" "$@"\n' >"$workdir/at-eight-times"
chmod +x "$workdir/at-eight-times"

# A screen larger than the window, with the pointer parked in a corner
# outside it before the game starts.
start_xvfb 1600x900
xdotool mousemove 1599 899
TARN_LAUNCHER="$workdir/at-eight-times"
start_tarn "$tarn" "$workdir" "$artifacts/tarn.log"
xdotool windowfocus --sync "$TARN_WINDOW"
# A player on the keys: the cursor comes onto the board, and from then on
# the outcome window's button shows that Return presses it.
xdotool key Down

shot() { import -window "$TARN_WINDOW" "$1"; }

# The modal window dims everything behind it: the black left of the board
# turns grey. (5, 5) of the window is left of level 0's board.
corner_is_dimmed() {
  local level
  level=$(convert "$1" -format '%[fx:round(255*p{5,5}.r)]' info:)
  [[ $level -gt 30 ]]
}

# The focus frame is drawn in Dear ImGui's navigation highlight colour.
focus_pixels() { convert "$1" -fill black +opaque '#4296FA' -fill white -opaque '#4296FA' \
  -format '%[fx:round(mean*w*h)]' info:; }

# wait_for NAME CONDITION: screenshots every 0.2 s until CONDITION holds for
# the newest, for up to 40 s (a level's time is under eight); sets SHOT.
wait_for() {
  local name=$1 condition=$2 tries=0
  while true; do
    tries=$((tries + 1))
    SHOT="$artifacts/$name-$tries.png"
    shot "$SHOT"
    if $condition "$SHOT"; then return 0; fi
    rm -f "$SHOT"
    [[ $tries -lt 200 ]] || fail "$name: not seen within 40 s"
    sleep 0.2
  done
}
corner_is_clear() { ! corner_is_dimmed "$1"; }

# The board area: the top 592 rows; the HUD below is left out.
readonly board_area=1280x592+0+0

for key in Return KP_Enter space; do
  wait_for "$key-playing" corner_is_clear
  playing=$SHOT
  [[ $(focus_pixels "$playing") -eq 0 ]] || fail "$key: the focus colour shows with no window up"
  wait_for "$key-failure" corner_is_dimmed
  # The dimming fades in; the window and its focus frame are there from the
  # first frame it shows.
  sleep 0.3
  shot "$artifacts/$key-failure.png"
  count=$(focus_pixels "$artifacts/$key-failure.png")
  echo "$key: Failure is up, its button framed by $count pixels of the focus colour"
  [[ $count -ge 100 ]] || fail "$key: no visible focus on the Failure window's button"
  xdotool key "$key"
  wait_for "$key-again" corner_is_clear
  read -r w h _ _ < <(changed_box "$playing" "$SHOT" "$board_area")
  echo "$key: the window closed; the board changed in ${w}x${h}"
  [[ $w -gt 0 ]] || fail "$key: the same board after the window closed"
done

close_tarn outcome_keys "$artifacts/tarn.log"
echo "Return, keypad Enter and space each started the level again"
