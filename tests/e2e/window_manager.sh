#!/usr/bin/env bash
# The real game under a real window manager (openbox) on screens of other
# sizes than its picture: on a small screen the window lies wholly on the
# screen and shows the whole picture, scaled down; the window manager's full
# screen and maximise enlarge it, the picture following by whole factors,
# centred; and a click turns the tile under the pointer at those sizes.
# Usage: window_manager.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/window_manager
rm -rf "$artifacts"
mkdir -p "$artifacts"

# lit SHOT GEOMETRY: the mean brightness of that part of the screenshot.
lit() { convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }

# The HUD's two ends, 24 pixels of the picture wide each, are drawn where the
# picture puts them.
check_hud_ends() {
  local name=$1 shot=$2 x y w h
  w=$(awk -v s="$S" 'BEGIN { printf "%d", 24 * s }')
  h=$(awk -v s="$S" 'BEGIN { printf "%d", 100 * s }')
  for end in 0 1256; do
    read -r x y < <(to_screen "$end" 600)
    (( x >= 0 && x + w <= SW )) || fail "$name: the HUD's end at picture x $end lies off the screen, at $x"
    local brightness
    brightness=$(lit "$shot" "${w}x${h}+${x}+${y}")
    echo "$name: HUD end at picture x $end, screen $x,$y: brightness $brightness"
    awk -v b="$brightness" 'BEGIN { exit !(b > 0.05) }' || fail "$name: the HUD's end at $x,$y is dark"
  done
}

# cell_middle: the screen point at the middle of cell (1, 2) of level 0.
cell_middle() {
  local left top side
  read -r left top < <(to_screen "$(cell_left 1)" "$(cell_top 2)")
  side=$(awk -v s="$S" 'BEGIN { printf "%d", 118 * s }')
  echo $((left + side / 2)) $((top + side / 2))
}

# click_turns_tile NAME [still]: the pointer over the middle of cell (1, 2)
# of level 0 (put there, or with "still" already there), then clicks until
# the tile changes: only that cell's pixels change.
click_turns_tile() {
  local name=$1 left top side board_geometry
  read -r left top < <(to_screen "$(cell_left 1)" "$(cell_top 2)")
  side=$(awk -v s="$S" 'BEGIN { printf "%d", 118 * s }')
  board_geometry="${PW}x$(awk -v s="$S" 'BEGIN { printf "%d", 592 * s }')+${PX}+${PY}"
  [[ ${2:-} == still ]] || xdotool mousemove $((left + side / 2)) $((top + side / 2))
  sleep 0.5
  screenshot "$artifacts/$name-pointer.png"
  click_turns_cell "$name" "$artifacts/$name-pointer.png" "$board_geometry" "$left" "$top" "$side" \
    "$(awk -v s="$S" 'BEGIN { printf "%d", 3 * s + 2 }')" "$artifacts"
}

# start_case NAME WIDTHxHEIGHT: a screen of that size with openbox on it,
# and the game on it.
start_case() {
  IFS=x read -r SW SH <<<"$2"
  start_xvfb "$2"
  start_openbox
  start_tarn "$tarn" "$repo" "$artifacts/$1.log"
}

finish() {
  local name=$1
  close_tarn "$name" "$artifacts/$name.log"
  stop_xvfb
  echo "ok: $name"
}

# A 1024 x 768 screen: the window, frame included, lies on the screen, and
# the whole picture shows in it, scaled down; a click turns the tile under
# the pointer.
start_case small 1024x768
wait_window_size "w > 0 && t > 0"
echo "small: client ${CW}x${CH}+${CX}+${CY}, frame extents $FL $FR $FT $FB"
(( FT > 0 )) || fail "small: openbox gave the window no title bar"
(( CX - FL >= 0 && CY - FT >= 0 && CX + CW + FR <= SW && CY + CH + FB <= SH )) ||
  fail "small: the window's frame does not lie on the ${SW}x${SH} screen"
picture_place
screenshot "$artifacts/small.png"
check_hud_ends small "$artifacts/small.png"
click_turns_tile small
finish small

# A 3840 x 2160 screen, the window made full screen by the window manager:
# the picture at three times its size fills the screen, the HUD strip along
# its bottom, and a click turns the tile under the pointer. The pointer is
# put, before the switch, where that tile will be: inside the window, but
# over the source column of the picture as it stands then. It does not move
# again, so no motion event tells the game that the picture moved under it.
start_case fullscreen 3840x2160
wait_window_size "w > 0 && t > 0"
S=3 PX=0 PY=0
read -r x y < <(cell_middle)
(( x >= CX && y >= CY && x < CX + CW && y < CY + CH )) ||
  fail "fullscreen: the point $x,$y is not in the window ${CW}x${CH}+${CX}+${CY}"
xdotool mousemove "$x" "$y"
sleep 0.5
wmctrl -i -r "$TARN_WINDOW" -b add,fullscreen
wait_window_size "w == $SW && h == $SH"
picture_place
[[ $S == 3 ]] || fail "fullscreen: scale $S, not 3"
screenshot "$artifacts/fullscreen.png"
brightness=$(lit "$artifacts/fullscreen.png" "1920x$((128 * 3 - 8))+1920+$((2160 - 128 * 3 + 4))")
echo "fullscreen: the HUD strip's right half, bottom-right quarter: brightness $brightness"
awk -v b="$brightness" 'BEGIN { exit !(b > 0.05) }' || fail "fullscreen: no HUD in the bottom-right quarter"
check_hud_ends fullscreen "$artifacts/fullscreen.png"
click_turns_tile fullscreen still
finish fullscreen

# A 2560 x 1440 screen, the window maximised: it grows to the screen's
# width, and the picture, at the largest whole factor that fits, is whole
# and centred in it.
start_case maximised 2560x1440
wait_window_size "w > 0 && t > 0"
opened="${CW}x${CH}"
wmctrl -i -r "$TARN_WINDOW" -b add,maximized_vert,maximized_horz
wait_window_size "w == $SW && h > 1300"
echo "maximised: ${opened} became ${CW}x${CH}"
picture_place
screenshot "$artifacts/maximised.png"
# The drawn part of the client area, black bars trimmed away, is the
# picture's size at the picture's place (the picture's own edges are lit:
# the HUD spans its width, the board its height).
read -r tw th tx ty < <(convert "$artifacts/maximised.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage \
  -bordercolor black -border 1 -fuzz 2% -trim -format '%w %h %X %Y\n' info:)
echo "maximised: drawn ${tw}x${th} at +$((tx - 1))+$((ty - 1)) in the client; picture ${PW}x${PH} at +$((PX - CX))+$((PY - CY))"
(( tw == PW && th == PH )) || fail "maximised: the drawn part is ${tw}x${th}, not the whole picture"
(( tx - 1 == PX - CX && ty - 1 == PY - CY )) || fail "maximised: the picture is not centred"
check_hud_ends maximised "$artifacts/maximised.png"
finish maximised
