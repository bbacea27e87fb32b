#!/usr/bin/env bash
# The real game under Xvfb, driven like a player with xdotool: the cursor
# outline follows the pointer and the keys, a click turns the keyboard's cell
# (its picture changes and nothing else on the board does), and closing the
# window ends the game with status 0. Screenshots are kept as artefacts.
# Usage: play_input.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 close_window=$2 repo=$3 artifacts=$4/play_input
rm -rf "$artifacts"
mkdir -p "$artifacts"

# The board area: the top 592 rows; the HUD below is left out of comparisons.
readonly board_area=1280x592+0+0

shot_number=0
# shot NAME: waits for a few frames, then saves the screen as NAME.png.
shot() {
  sleep 0.4
  shot_number=$((shot_number + 1))
  screenshot "$artifacts/$(printf %02d $shot_number)-$1.png"
  LAST_SHOT="$artifacts/$(printf %02d $shot_number)-$1.png"
}

# expect_outline SHOT CX CY: compared with the reference picture (no outline),
# SHOT differs exactly around the outline of cell (CX, CY).
expect_outline() {
  local shot=$1 cx=$2 cy=$3 w h x y
  read -r w h x y < <(changed_box "$reference" "$shot" "$board_area")
  local ex ey
  ex=$(cell_left "$cx")
  ey=$(cell_top "$cy")
  echo "$(basename "$shot"): changed ${w}x${h}+${x}+${y}, cell ($cx, $cy) at ${ex},${ey}"
  (( w >= 114 && w <= 123 && h >= 114 && h <= 123 )) || fail "$shot: outline box ${w}x${h}"
  (( x >= ex - 3 && x <= ex + 3 && y >= ey - 3 && y <= ey + 3 )) ||
    fail "$shot: outline at ${x},${y}, expected about ${ex},${ey}"
}

expect_no_outline() {
  local w h x y
  read -r w h x y < <(changed_box "$reference" "$1" "$board_area")
  [[ $w -eq 0 ]] || fail "$1: board changed in ${w}x${h}+${x}+${y} with the cursor off the grid"
  echo "$(basename "$1"): no outline"
}

start_xvfb
start_tarn "$tarn" "$repo" "$artifacts/tarn.log"
sleep 1

# The pointer over the HUD strip: the cursor is off the grid, no outline.
xdotool mousemove 5 700
shot reference
reference=$LAST_SHOT
xdotool mousemove 5 705
shot reference-again
expect_no_outline "$LAST_SHOT"

# The pointer over cell (1, 2).
xdotool mousemove 500 300
shot pointer-1-2
expect_outline "$LAST_SHOT" 1 2

# Keys: right with "l", down with the arrow, off the grid to the left and
# back with "d".
xdotool key l
shot key-l-2-2
expect_outline "$LAST_SHOT" 2 2
xdotool key Down
shot key-down-2-3
expect_outline "$LAST_SHOT" 2 3
xdotool key h h a
shot key-off-grid
expect_no_outline "$LAST_SHOT"
xdotool key d
shot key-d-0-3
expect_outline "$LAST_SHOT" 0 3

# A click without pointer motion turns the keyboard's cell, not the one under
# the pointer. A crossing may look the same turned, so walk right until a
# tile's picture changes; the change must stay inside that cell.
turned=""
for cx in 0 1 2 3 4; do
  before=$LAST_SHOT
  xdotool click 1
  sleep 0.6  # a quarter turn takes a quarter of a second
  shot "click-$cx-3"
  read -r w h x y < <(changed_box "$before" "$LAST_SHOT" "$board_area")
  echo "click on ($cx, 3): changed ${w}x${h}+${x}+${y}"
  if [[ $w -ne 0 ]]; then
    ex=$(cell_left "$cx")
    ey=$(cell_top 3)
    (( x >= ex - 1 && y >= ey - 1 && x + w <= ex + 120 && y + h <= ey + 120 )) ||
      fail "click on ($cx, 3) changed ${w}x${h}+${x}+${y}, outside the cell at ${ex},${ey}"
    turned=$cx
    break
  fi
  xdotool key d
  shot "key-d-$((cx + 1))-3"
done
[[ -n $turned ]] || fail "no click changed a tile's picture"

"$close_window" "$TARN_WINDOW"
wait_tarn_exit 5
[[ $TARN_STATUS -eq 0 ]] || fail "tarn exited with status $TARN_STATUS"
echo "window closed, status 0"
