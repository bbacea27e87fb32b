#!/usr/bin/env bash
# The real game in a window larger than its 1280 × 720 picture, as a window
# manager that ignores size hints or a full-screen switch would make it: the
# picture is enlarged by the largest whole factor that fits and centred, the
# rest of the window is black, the cursor outline sits on the tile under the
# pointer, and a click turns that tile.
# Usage: large_output.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/large_output
rm -rf "$artifacts"
mkdir -p "$artifacts"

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
  xdotool windowmove "$TARN_WINDOW" 0 0
  sleep 1
  screenshot "$artifacts/$name-1x.png"

  xdotool windowsize "$TARN_WINDOW" "$sw" "$sh"
  local geometry tries=0
  until geometry=$(xdotool getwindowgeometry "$TARN_WINDOW") && grep -q "Geometry: $screen" <<<"$geometry"; do
    tries=$((tries + 1))
    [[ $tries -lt 50 ]] || fail "$name: window not resized: $geometry"
    sleep 0.1
  done
  sleep 1  # frames drawn at the new size
  screenshot "$artifacts/$name-large.png"

  # Outside the picture the window is black.
  local outside
  outside=$(convert "$artifacts/$name-large.png" -fill black -draw \
    "rectangle $ox,$oy $((ox + pw - 1)),$((oy + ph - 1))" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
  [[ $outside == 0 ]] || fail "$name: something is drawn outside the picture's place"

  # The picture, taken back to 1× by keeping one pixel of each square of
  # SCALE × SCALE, is the 1× picture but for what moved between the two
  # shots (the trace, the readouts) and rounding at tile edges.
  local differing
  differing=$(convert \( "$artifacts/$name-large.png" -crop "$picture" +repage -sample 1280x720! \) \
    \( "$artifacts/$name-1x.png" -crop 1280x720+0+0 +repage \) \
    -compose difference -composite -colorspace gray -threshold 10% \
    -format '%[fx:mean]' info:)
  echo "$name: $differing of the picture differs from the 1x picture"
  awk -v d="$differing" 'BEGIN { exit !(d < 0.06) }' ||
    fail "$name: the picture is not the 1x picture enlarged ${scale}x at $ox,$oy"

  # The pointer over the middle of cell (1, 2): its outline appears there.
  local reference=$artifacts/$name-large.png
  local cx=1 cy=2
  local left=$((ox + scale * $(cell_left $cx))) top=$((oy + scale * $(cell_top $cy)))
  local side=$((scale * 118))
  xdotool mousemove $((left + side / 2)) $((top + side / 2))
  sleep 0.5
  screenshot "$artifacts/$name-outline.png"
  local w h x y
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
  stop_xvfb
  echo "ok: $name"
}

run_case 2560x1440 "" 2
run_case 2560x1440 software 2
run_case 1920x1080 "" 1
run_case 2600x1500 "" 2
