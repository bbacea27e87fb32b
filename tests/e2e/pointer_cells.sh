#!/usr/bin/env bash
# The pointer lands on the tile drawn under it, in the real game under Xvfb
# (OpenGL through Mesa): with the pointer two pixels inside a corner of a
# tile, the cursor outline is drawn around that very tile, and a click there
# turns it. At 1x for every tile of level 0, and for some at three times
# (full screen under openbox on 3840 x 2160) and scaled down on a 1024 x 768
# screen.
# Every look at the screen waits for a settled picture that shows what is
# expected, within a generous number of looks, so that a busy machine only
# makes the test slower; and a game whose level clock could run out before
# the next check is done is replaced by a fresh one.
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

# How many looks a wait takes at most: far more than a settled picture needs.
LOOKS=200

# now_us: the time in microseconds.
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# look FILE: the whole picture as it stands on the screen, taken in one piece
# so that the board and the HUD strip below it come from the same frame, as
# a PPM. Sets BOARD_HASH and HUD_HASH to hashes of the two parts' pixels.
# The HUD's trace moves every frame: when HUD_HASH changes between two looks,
# the game drew a frame between them.
look() {
  local header=$((${#PW} + ${#PH} + 9)) board_bytes=$((PW * BH * 3))
  printf 'P6\n%d %d\n255\n' "$PW" "$PH" >"$1"
  import -window root -crop "${PW}x${PH}+${PX}+${PY}" +repage -depth 8 rgb:- >>"$1"
  BOARD_HASH=$(dd if="$1" iflag=skip_bytes,count_bytes skip="$header" count="$board_bytes" \
    status=none | md5sum)
  HUD_HASH=$(tail -c +$((header + board_bytes + 1)) "$1" | md5sum)
}

# settled_look FILE: looks until the board is the same in two looks with a
# frame drawn between them, the game having drawn two frames since the
# first look (so the last one began after what was done before it, and
# shows that done); the last look is left in FILE.
settled_look() {
  local board hud frames=0 looks=1
  look "$1"
  while :; do
    board=$BOARD_HASH hud=$HUD_HASH
    look "$1"
    if [[ $HUD_HASH != "$hud" ]]; then
      frames=$((frames + 1))
      [[ $BOARD_HASH == "$board" ]] && (( frames >= 2 )) && return 0
    fi
    (( ++looks < LOOKS )) || fail "$1: the board did not settle in $looks looks"
  done
}

# reference NAME: the picture with the pointer over the HUD strip, where no
# cell is outlined (the pointer was kept off the board from the game's
# start), settled.
reference() {
  local x y
  read -r x y < <(to_screen 640 700)
  xdotool mousemove "$x" "$y"
  # Removed with the game (at three times it takes 25 MB); the parts cut
  # out are kept.
  REFERENCE=$artifacts/$1-reference.ppm
  settled_look "$REFERENCE"
  BOARD="${PW}x${BH}+${PX}+${PY}"
  REFERENCE_CROPS=$artifacts/$1-reference-crops
  mkdir -p "$REFERENCE_CROPS"
}

# The part REGION (a geometry on the screen) of the reference, cut out once.
reference_crop() {
  local w h x y
  IFS=x+ read -r w h x y <<<"$1"
  [[ -f $REFERENCE_CROPS/$1.png ]] ||
    convert "$REFERENCE" -crop "${w}x${h}+$((x - PX))+$((y - PY))" +repage "$REFERENCE_CROPS/$1.png"
}

# outline_problem: what is wrong with the outline w x h at bx,by for the
# pointer at x,y and a tile of side pixels (the caller's), or nothing.
outline_problem() {
  if (( w == 0 )); then
    echo "no cell outlined with the pointer at $x,$y"
  elif ! (( x >= bx && x < bx + w && y >= by && y < by + h )); then
    echo "the outline ${w}x${h}+${bx}+${by} is not around the pointer at $x,$y"
  elif ! (( w >= side - 3 && w <= side + 3 && h >= side - 3 && h <= side + 3 )); then
    echo "the outline ${w}x${h} is not one tile of $side pixels"
  fi
}

# outline_under NAME X Y: with the pointer at X,Y, the cursor outline drawn
# (all that changed on the board since the reference) surrounds that point,
# and is one tile in size. Only the part of the screen three tiles about the
# point is looked at, which keeps a look at a large screen quick. The outline
# is drawn in one frame whole, so a settled picture showing it around the
# pointer shows all of it; one showing the last cell's is looked past.
outline_under() {
  local name=$1 x=$2 y=$3 w=0 h=0 bx=0 by=0 side region rx ry shot now previous="" judged=""
  local problem="the picture did not settle" looks=0
  side=$(awk -v s="$S" 'BEGIN { printf "%d", 32 * 3.7 * s }')
  region=$(awk -v x="$x" -v y="$y" -v side="$side" -v board="$BOARD" 'BEGIN {
    split(board, b, /[x+]/)
    left = x - 1.5 * side; if (left < b[3]) left = b[3]
    top = y - 1.5 * side; if (top < b[4]) top = b[4]
    right = x + 1.5 * side; if (right > b[3] + b[1]) right = b[3] + b[1]
    bottom = y + 1.5 * side; if (bottom > b[4] + b[2]) bottom = b[4] + b[2]
    printf "%dx%d+%d+%d", right - left, bottom - top, left, top }')
  IFS=+ read -r _ rx ry <<<"$region"
  reference_crop "$region"
  shot=$artifacts/$name.ppm
  xdotool mousemove "$x" "$y"
  while [[ -n $problem ]] && (( looks++ < LOOKS )); do
    import -window root -crop "$region" +repage -depth 8 "ppm:$shot"
    now=$(md5sum <"$shot")
    if [[ $now == "$previous" && $now != "$judged" ]]; then
      judged=$now
      read -r w h bx by < <(changed_box "$REFERENCE_CROPS/$region.png" "$shot" "${region%%+*}+0+0")
      bx=$((bx + rx)) by=$((by + ry))
      problem=$(outline_problem)
    fi
    previous=$now
  done
  echo "$name: pointer at $x,$y, outline ${w}x${h}+${bx}+${by} ($(level_seconds) s into the level, $looks looks)"
  [[ -z $problem ]] || fail "$name: $problem"
}

# check_corners NAME CELLS...: for each cell "CX,CY", the pointer two pixels
# inside its top-left and bottom-right corners, or only the one CORNERS
# names.
check_corners() {
  local name=$1 cell l t r b
  shift
  for cell in "$@"; do
    read -r l t r b < <(tile_box "${cell%,*}" "${cell#*,}")
    [[ ${CORNERS:-} == bottom-right ]] || timed outline_under "$name-$cell-top-left" $((l + 2)) $((t + 2))
    [[ ${CORNERS:-} == top-left ]] || timed outline_under "$name-$cell-bottom-right" $((r - 2)) $((b - 2))
  done
}

# turn_seen NAME BEFORE LEFT TOP SIDE SLACK: after a click on the cell whose
# corner is LEFT,TOP and side SIDE (screen pixels), with BEFORE the last look
# before it, looks until the board settles. True when it changed, and then
# only within the cell, give or take SLACK pixels, or the test fails; false
# when it stays as it was in frames drawn after the quarter turn, a quarter
# of a second, was over (a tile can look the same turned).
turn_seen() {
  local name=$1 before=$2 left=$3 top=$4 side=$5 slack=$6 shot=$artifacts/$1.ppm
  local was=$BOARD_HASH board=$BOARD_HASH hud=$HUD_HASH looked=0 at due frames=0 looks=0 w h x y
  due=$(( $(now_us) + 300000 ))
  while :; do
    at=$(now_us)
    look "$shot"
    if [[ $HUD_HASH != "$hud" ]]; then
      (( looked < due )) || frames=$((frames + 1))
      if [[ $BOARD_HASH == "$board" && $BOARD_HASH != "$was" ]]; then
        read -r w h x y < <(changed_box "$before" "$shot" "${PW}x${BH}+0+0")
        x=$((x + PX)) y=$((y + PY))
        echo "$name: the board changed in ${w}x${h}+${x}+${y}; cell at $left,$top, side $side"
        (( x >= left - slack && y >= top - slack && x + w <= left + side + slack &&
           y + h <= top + side + slack )) || fail "$name: the click changed pixels outside the cell"
        return 0
      fi
      if [[ $BOARD_HASH == "$was" ]] && (( frames >= 2 )); then
        echo "$name: the board is as it was"
        return 1
      fi
    fi
    board=$BOARD_HASH hud=$HUD_HASH looked=$at
    (( ++looks < LOOKS )) || fail "$name: the board did not settle after the click in $looks looks"
  done
}

# click_turns NAME CELL: a click two pixels inside the top-left corner of
# the cell turns that tile: what changes lies within it. Clicked again, up to
# three times, while nothing changes.
click_turns() {
  local name=$1-$2 l t r b click before
  read -r l t r b < <(tile_box "${2%,*}" "${2#*,}")
  xdotool mousemove $((l + 2)) $((t + 2))
  before=$artifacts/$name-pointer.ppm
  settled_look "$before"
  for click in 1 2 3; do
    xdotool click 1
    turn_seen "$name-click-$click" "$before" "$l" "$t" $((r - l + 1)) 2 && return 0
    before=$artifacts/$name-click-$click.ppm
  done
  fail "$name: no click turned the tile"
}

# clicks_turn NAME CELLS...: click_turns for each cell.
clicks_turn() {
  local name=$1 cell
  shift
  for cell in "$@"; do timed click_turns "$name" "$cell"; done
}

all_cells=()
for cy in 0 1 2 3 4; do
  for cx in 0 1 2 3 4; do all_cells+=("$cx,$cy"); done
done

# Level 0's clock gives a minute before the "Failure" window dims the board.
# The time a game has used counts from just before it starts, and the
# longest check in this kind of game so far is what the next may take.
LEVEL_MS=60000
GAME_MODE="" GAMES=0 LONGEST_MS=0 CHECKS=0 GAME_START=0
level_seconds() { echo $(( ($(now_us) - GAME_START) / 1000000 )); }

# timed CHECK ARGS...: runs the check in the game under way, or in a fresh
# one when this one could run out of time during it (a fresh game always
# runs its first check).
timed() {
  local used start took
  used=$(( ($(now_us) - GAME_START) / 1000 ))
  if (( CHECKS > 0 && used + 2 * LONGEST_MS + 3000 > LEVEL_MS )); then
    echo "$GAME_NAME: $used ms of the level used, the longest check took $LONGEST_MS ms: a fresh game"
    close_game
    open_game "$GAME_MODE"
  fi
  start=$(now_us)
  "$@"
  took=$(( ($(now_us) - start) / 1000 ))
  (( took <= LONGEST_MS )) || LONGEST_MS=$took
  CHECKS=$((CHECKS + 1))
}

# open_game MODE: a game on a screen of its own with the reference taken.
# MODE 1x: the window alone on a screen of its size. 3x: full screen on
# 3840 x 2160 under openbox. small: a 1024 x 768 screen under openbox, where
# the window opens below the picture's size.
open_game() {
  [[ $1 == "$GAME_MODE" ]] || LONGEST_MS=0
  GAME_MODE=$1 GAMES=$((GAMES + 1)) CHECKS=0
  GAME_NAME=$1-game$GAMES
  case $1 in
    1x) SW=1280 SH=720 ;;
    3x) SW=3840 SH=2160 ;;
    small) SW=1024 SH=768 ;;
  esac
  start_xvfb "${SW}x${SH}"
  [[ $1 == 1x ]] || start_openbox
  # On the bottom row, below the board wherever the picture lands.
  xdotool mousemove $((SW / 2)) $((SH - 1))
  GAME_START=$(now_us)
  start_tarn "$tarn" "$repo" "$artifacts/$GAME_NAME.log"
  case $1 in
    1x) read_window ;;
    3x)
      wait_window_size "w > 0 && t > 0"
      wmctrl -i -r "$TARN_WINDOW" -b add,fullscreen
      wait_window_size "w == $SW && h == $SH"
      ;;
    small) wait_window_size "w > 0 && t > 0" ;;
  esac
  picture_place
  BH=$(awk -v s="$S" 'BEGIN { printf "%d", 592 * s }')
  case $1 in
    1x) [[ $S == 1 ]] || fail "$GAME_NAME: the picture is at $S times, not 1" ;;
    3x) [[ $S == 3 ]] || fail "$GAME_NAME: the picture is at $S times, not 3" ;;
    small)
      echo "$GAME_NAME: client ${CW}x${CH}, picture at $S times"
      awk -v s="$S" 'BEGIN { exit !(s < 1) }' || fail "$GAME_NAME: the picture is at $S times, not below 1"
      ;;
  esac
  reference "$GAME_NAME"
}

# close_game: ends the game and its X server; the looks are kept as PNGs,
# made now that the clock no longer matters.
close_game() {
  local shot
  close_tarn "$GAME_NAME" "$artifacts/$GAME_NAME.log"
  stop_xvfb
  rm -f "$REFERENCE"
  for shot in "$artifacts"/*.ppm; do
    [[ -e $shot ]] || continue
    convert "$shot" "${shot%.ppm}.png"
    rm -f "$shot"
  done
}

open_game 1x
CORNERS=top-left check_corners 1x "${all_cells[@]}"
close_game
echo "ok: 1x, every tile's top-left corner"

open_game 1x
CORNERS=bottom-right check_corners 1x-again 0,0 1,1 2,2 3,3 4,4 4,0 0,4
clicks_turn 1x 0,0 2,2 4,4
close_game
echo "ok: 1x, bottom-right corners and clicks"

open_game 3x
check_corners 3x 0,0 4,4
clicks_turn 3x 2,2
close_game
echo "ok: 3x"

open_game small
check_corners small 0,0 4,2 2,4
clicks_turn small 3,1
close_game
echo "ok: scaled down"
