#!/usr/bin/env bash
# The pointer lands on the tile drawn under it, in the real game under Xvfb
# (OpenGL through Mesa): with the pointer two pixels inside a corner of a
# tile, the cursor outline is drawn around that very tile, and a click there
# turns it. At 1x for every tile of level 0, and for some at three times
# (full screen under openbox on 3840 x 2160) and scaled down on a 1024 x 768
# screen.
# Usage: pointer_cells.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/pointer_cells
rm -rf "$artifacts"
mkdir -p "$artifacts"

# tile_box CX CY: the first and last screen pixels of cell (CX, CY) of level
# 0 across and down, "L T R B", on the picture at scale S from PX PY. OpenGL
# covers a pixel when its centre lies between a copy's edges: on the left
# edge it is in, on the top edge out (its rows count from the bottom). Level
# 0 is drawn at 3.7 times from board unit 60, the first cell 32 units on.
tile_box() {
  awk -v cx="$1" -v cy="$2" -v s="$S" -v px="$PX" -v py="$PY" '
    function floor(v) { return v >= 0 || v == int(v) ? int(v) : int(v) - 1 }
    function across(u) { return -floor(0.5 - u * 3.7 * s) }
    function down(u) { return floor(u * 3.7 * s - 0.5) + 1 }
    BEGIN {
      x = 60 + 32 + 32 * cx; y = 32 * cy
      printf "%d %d %d %d\n", px + across(x), py + down(y), px + across(x + 32) - 1, py + down(y + 32) - 1
    }'
}

# reference NAME: a screenshot with the pointer over the HUD strip, where no
# cell is outlined.
reference() {
  local x y
  read -r x y < <(to_screen 640 700)
  xdotool mousemove "$x" "$y"
  sleep 0.5
  # Kept in a form that is quick to cut parts from, and removed with the
  # game (at three times it takes 33 MB); the parts cut out are kept.
  REFERENCE=$artifacts/$1-reference.miff
  screenshot "$REFERENCE"
  BOARD="${PW}x$(awk -v s="$S" 'BEGIN { printf "%d", 592 * s }')+${PX}+${PY}"
  REFERENCE_CROPS=$artifacts/$1-reference-crops
  mkdir -p "$REFERENCE_CROPS"
}

# The part REGION (a geometry) of the reference, cut out once.
reference_crop() {
  [[ -f $REFERENCE_CROPS/$1.png ]] || convert "$REFERENCE" -crop "$1" +repage "$REFERENCE_CROPS/$1.png"
}

# outline_under NAME X Y: with the pointer at X,Y, the cursor outline drawn
# (all that changed on the board since the reference) surrounds that point,
# and is one tile in size. Only the part of the screen three tiles about the
# point is taken, which keeps a screenshot of a large screen quick.
outline_under() {
  local name=$1 x=$2 y=$3 w h bx by side region
  side=$(awk -v s="$S" 'BEGIN { printf "%d", 32 * 3.7 * s }')
  region=$(awk -v x="$x" -v y="$y" -v side="$side" -v board="$BOARD" 'BEGIN {
    split(board, b, /[x+]/)
    left = x - 1.5 * side; if (left < b[3]) left = b[3]
    top = y - 1.5 * side; if (top < b[4]) top = b[4]
    right = x + 1.5 * side; if (right > b[3] + b[1]) right = b[3] + b[1]
    bottom = y + 1.5 * side; if (bottom > b[4] + b[2]) bottom = b[4] + b[2]
    printf "%dx%d+%d+%d", right - left, bottom - top, left, top }')
  reference_crop "$region"
  xdotool mousemove "$x" "$y"
  sleep 0.3
  import -window root -crop "$region" +repage "$artifacts/$name.png"
  read -r w h bx by < <(changed_box "$REFERENCE_CROPS/$region.png" "$artifacts/$name.png" \
    "${region%%+*}+0+0")
  IFS=+ read -r _ rx ry <<<"$region"
  bx=$((bx + rx)) by=$((by + ry))
  echo "$name: pointer at $x,$y, outline ${w}x${h}+${bx}+${by} ($((SECONDS - STARTED)) s into the level)"
  (( w > 0 )) || fail "$name: no cell outlined with the pointer at $x,$y"
  (( x >= bx && x < bx + w && y >= by && y < by + h )) ||
    fail "$name: the outline ${w}x${h}+${bx}+${by} is not around the pointer at $x,$y"
  (( w >= side - 3 && w <= side + 3 && h >= side - 3 && h <= side + 3 )) ||
    fail "$name: the outline ${w}x${h} is not one tile of $side pixels"
}

# check_corners NAME CELLS...: for each cell "CX,CY", the pointer two pixels
# inside its top-left and bottom-right corners, or only the one CORNERS
# names.
check_corners() {
  local name=$1 cell l t r b
  shift
  for cell in "$@"; do
    read -r l t r b < <(tile_box "${cell%,*}" "${cell#*,}")
    [[ ${CORNERS:-} == bottom-right ]] || outline_under "$name-$cell-top-left" $((l + 2)) $((t + 2))
    [[ ${CORNERS:-} == top-left ]] || outline_under "$name-$cell-bottom-right" $((r - 2)) $((b - 2))
  done
}

# clicks_turn NAME CELLS...: a click two pixels inside the top-left corner
# of each cell turns that tile: what changes lies within it.
clicks_turn() {
  local name=$1 cell l t r b
  shift
  for cell in "$@"; do
    read -r l t r b < <(tile_box "${cell%,*}" "${cell#*,}")
    xdotool mousemove $((l + 2)) $((t + 2))
    sleep 0.4
    screenshot "$artifacts/$name-$cell-pointer.png"
    click_turns_cell "$name-$cell" "$artifacts/$name-$cell-pointer.png" "$BOARD" "$l" "$t" \
      $((r - l + 1)) 2 "$artifacts"
  done
}

all_cells=()
for cy in 0 1 2 3 4; do
  for cx in 0 1 2 3 4; do all_cells+=("$cx,$cy"); done
done

# Level 0's clock gives a minute before the "Failure" window covers the
# board, so the checks are shared between games, each well within it on a
# busy machine.

# 1x, the window alone on a screen of its size.
start_game() {
  start_xvfb
  start_tarn "$tarn" "$repo" "$artifacts/$1.log"
  STARTED=$SECONDS
  SW=1280 SH=720
  TARN_WINDOW=$(xdotool search --sync --onlyvisible --name '^tarn$' | head -n 1)
  read_window
  picture_place
  [[ $S == 1 ]] || fail "$1: the picture is at $S times, not 1"
}
start_game 1x-corners
reference 1x
CORNERS=top-left check_corners 1x "${all_cells[@]}"
close_tarn 1x-corners "$artifacts/1x-corners.log"
rm -f "$REFERENCE"
stop_xvfb
echo "ok: 1x, every tile's top-left corner"

start_game 1x-clicks
reference 1x-again
CORNERS=bottom-right check_corners 1x-again 0,0 1,1 2,2 3,3 4,4 4,0 0,4
clicks_turn 1x 0,0 2,2 4,4
close_tarn 1x-clicks "$artifacts/1x-clicks.log"
rm -f "$REFERENCE"
stop_xvfb
echo "ok: 1x, bottom-right corners and clicks"

# Three times: full screen on 3840 x 2160 under openbox.
IFS=x read -r SW SH <<<3840x2160
start_xvfb 3840x2160
start_openbox
start_tarn "$tarn" "$repo" "$artifacts/3x.log"
STARTED=$SECONDS
wait_window_size "w > 0 && t > 0"
wmctrl -i -r "$TARN_WINDOW" -b add,fullscreen
wait_window_size "w == $SW && h == $SH"
picture_place
[[ $S == 3 ]] || fail "3x: the picture is at $S times, not 3"
reference 3x
check_corners 3x 0,0 4,4
clicks_turn 3x 2,2
close_tarn 3x "$artifacts/3x.log"
rm -f "$REFERENCE"
stop_xvfb
echo "ok: 3x"

# Scaled down: a 1024 x 768 screen, where the window opens below the
# picture's size.
IFS=x read -r SW SH <<<1024x768
start_xvfb 1024x768
start_openbox
start_tarn "$tarn" "$repo" "$artifacts/small.log"
STARTED=$SECONDS
wait_window_size "w > 0 && t > 0"
picture_place
echo "small: client ${CW}x${CH}, picture at $S times"
awk -v s="$S" 'BEGIN { exit !(s < 1) }' || fail "small: the picture is at $S times, not below 1"
reference small
check_corners small 0,0 4,2 2,4
clicks_turn small 3,1
close_tarn small "$artifacts/small.log"
rm -f "$REFERENCE"
stop_xvfb
echo "ok: scaled down"
