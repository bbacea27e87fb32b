#!/usr/bin/env bash
# The real game in a window larger than its 1280 × 720 picture, as a window
# manager that ignores size hints or a full-screen switch would make it: the
# picture is enlarged by the largest whole factor that fits and centred, the
# rest of the window is black, the cursor outline sits on the tile under the
# pointer, and a click turns that tile.
# Pictures are compared only once they are settled, and every wait is for a
# condition, with a generous limit, so that a busy machine only makes the
# test slower.
# Usage: large_output.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/large_output
rm -rf "$artifacts"
mkdir -p "$artifacts"

# How many looks a wait takes at most: minutes of them.
SHOTS=200

# area_hash AREA: a hash of the screen's pixels within AREA (a geometry),
# taken raw: far cheaper than a PNG screenshot and a comparison, so that a
# case is over well within level 0's minute on a busy machine.
area_hash() { import -window root -crop "$1" +repage rgb:- | md5sum; }

# area_lit AREA: whether any pixel within AREA is not black.
area_lit() { [[ $(import -window root -crop "$1" +repage rgb:- | tr -d '\0' | head -c 1 | wc -c) -gt 0 ]]; }

# settled_screenshot FILE AREA [LIT]: looks at the screen until two looks in
# a row are the same within AREA and LIT (AREA when not given) is not all
# black, then takes the screenshot FILE. The board stands still until it is
# clicked, so this is the board once drawn, not a frame on its way.
SETTLED_HASH=""
settled_screenshot() {
  local file=$1 area=$2 lit=${3:-$2} previous="" now shots=0
  while :; do
    now=$(area_hash "$area")
    [[ $now == "$previous" ]] && area_lit "$lit" && break
    previous=$now
    shots=$((shots + 1))
    [[ $shots -lt $SHOTS ]] || fail "no settled picture in $area after $shots looks"
  done
  screenshot "$file"
  SETTLED_HASH=$now
}

# in_corner SIZE: whether the game's window is SIZE (WxH) at 0,0.
in_corner() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$TARN_WINDOW") &&
    grep -q "Geometry: $1" <<<"$geometry" && grep -q "Position: 0,0 " <<<"$geometry"
}

# move_to_corner NAME SIZE: moves the game's window to 0,0 until it is there
# and of SIZE.
move_to_corner() {
  local tries=0
  until in_corner "$2"; do
    tries=$((tries + 1))
    [[ $tries -lt 300 ]] || fail "$1: the window is not $2 in the corner"
    xdotool windowmove "$TARN_WINDOW" 0 0
    sleep 0.1
  done
}

# differs_from_1x LARGE PICTURE ONE_X: the share of the picture (the
# geometry PICTURE in LARGE), taken back to 1x by keeping one pixel of each
# square of SCALE x SCALE, that differs from the 1x picture ONE_X.
differs_from_1x() {
  convert \( "$1" -crop "$2" +repage -sample 1280x720! \) \( "$3" -crop 1280x720+0+0 +repage \) \
    -compose difference -composite -colorspace gray -threshold 10% -format '%[fx:mean]' info:
}

# run_case SCREEN RENDERER SCALE: SCREEN is WIDTHxHEIGHT, RENDERER an SDL
# render driver ("" for SDL's choice), SCALE the whole factor expected.
run_case() {
  local screen=$1 renderer=$2 scale=$3
  local name="${screen}${renderer:+-$renderer}"
  local sw sh
  IFS=x read -r sw sh <<<"$screen"
  local pw=$((1280 * scale)) ph=$((720 * scale))
  local ox=$(((sw - pw) / 2)) oy=$(((sh - ph) / 2))
  local picture="${pw}x${ph}+${ox}+${oy}" board="${pw}x$((592 * scale))+${ox}+${oy}"

  start_xvfb "$screen"
  xdotool mousemove 0 0
  SDL_RENDER_DRIVER=$renderer start_tarn "$tarn" "$repo" "$artifacts/$name.log"
  # In the screen's corner at 1x, also after the game's own placement of
  # its window, which a busy machine can let come late.
  local moves=0
  while :; do
    move_to_corner "$name" 1280x720
    settled_screenshot "$artifacts/$name-1x.png" 1280x592+0+0
    in_corner 1280x720 && break
    moves=$((moves + 1))
    [[ $moves -lt 20 ]] || fail "$name: the window does not stay in the corner"
  done

  # The window is made as large as the screen, in its corner.
  xdotool windowsize "$TARN_WINDOW" "$sw" "$sh"
  move_to_corner "$name" "$screen"
  # Settled, and drawn at the new size: the board's bottom rows, black
  # while the window still shows the 1x picture in its corner (720 rows
  # tall), show something.
  local bottom_rows="$((80 * scale))x$((16 * scale))+$((ox + 600 * scale))+$((oy + 576 * scale))"
  settled_screenshot "$artifacts/$name-large.png" "$board" "$bottom_rows"

  # The pointer over the middle of cell (1, 2): its outline appears there.
  local reference=$artifacts/$name-large.png
  local cx=1 cy=2
  local left=$((ox + scale * $(cell_left $cx))) top=$((oy + scale * $(cell_top $cy)))
  local side=$((scale * 118))
  xdotool mousemove $((left + side / 2)) $((top + side / 2))
  local w h x y reference_hash=$SETTLED_HASH shots=0
  until [[ $(area_hash "$board") != "$reference_hash" ]]; do
    shots=$((shots + 1))
    [[ $shots -lt $SHOTS ]] || fail "$name: no outline appeared"
  done
  # Drawn in one frame whole: settled, it is all there.
  settled_screenshot "$artifacts/$name-outline.png" "$board"
  read -r w h x y < <(changed_box "$reference" "$artifacts/$name-outline.png" "$board")
  echo "$name: outline ${w}x${h}+${x}+${y}, cell at $left,$top side $side"
  (( w >= side - 4 * scale && w <= side + 5 * scale && h >= side - 4 * scale && h <= side + 5 * scale )) ||
    fail "$name: outline box ${w}x${h}"
  (( x >= left - 3 * scale && x <= left + 3 * scale && y >= top - 3 * scale && y <= top + 3 * scale )) ||
    fail "$name: outline at $x,$y, expected about $left,$top"

  # A click turns that tile: within the board, only its cell changes. A
  # crossing can look the same turned once, so click until it changes.
  click_turns_cell "$name" "$artifacts/$name-outline.png" "$board" "$left" "$top" "$side" \
    $((2 * scale)) "$artifacts"

  close_tarn "$name" "$artifacts/$name.log"

  # The pictures are compared once the game is done with, the costly part
  # left until the clock no longer matters. The enlarged picture, taken back
  # to 1x by keeping one pixel of each square of SCALE x SCALE, is the 1x
  # picture but for what moved between the two shots (the trace, the
  # readouts) and rounding at tile edges; outside it the window is black.
  local differing outside
  differing=$(differs_from_1x "$artifacts/$name-large.png" "$picture" "$artifacts/$name-1x.png")
  echo "$name: $differing of the picture differs from the 1x picture"
  awk -v d="$differing" 'BEGIN { exit !(d < 0.06) }' ||
    fail "$name: the picture is not the 1x picture enlarged ${scale}x at $ox,$oy"
  outside=$(convert "$artifacts/$name-large.png" -fill black -draw \
    "rectangle $ox,$oy $((ox + pw - 1)),$((oy + ph - 1))" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
  [[ $outside == 0 ]] || fail "$name: something is drawn outside the picture's place"
  stop_xvfb
  echo "ok: $name"
}

run_case 2560x1440 "" 2
run_case 2560x1440 software 2
run_case 1920x1080 "" 1
run_case 2600x1500 "" 2
