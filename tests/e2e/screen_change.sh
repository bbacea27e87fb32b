#!/usr/bin/env bash
# The real game under openbox on an Xvfb screen whose size changes (RandR):
# a window the player puts half off the screen, or all but a sliver off,
# stays there; one whole on the screen when it turns to portrait is made
# whole again, smaller; one left off the screen when the screen shrinks
# from 1920 x 1080 to 1024 x 768 comes back onto it, whole, sized to fit.
# Usage: screen_change.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/window_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/screen_change
rm -rf "$artifacts"
mkdir -p "$artifacts"

# wait_for WHAT CONDITION: waits, up to twenty seconds, until the window's
# reading (CX CY CW CH, FL FR FT FB) makes the arithmetic CONDITION true.
wait_for() {
  local what=$1 condition=$2 tries=0
  while :; do
    read_window
    (( condition )) && return 0
    tries=$((tries + 1))
    [[ $tries -lt 80 ]] || fail "$what: the window stays ${CW}x${CH}+${CX}+${CY}"
    sleep 0.25
  done
}

# on_screen: true when the window's frame lies wholly on the SW x SH screen.
on_screen() {
  (( CX - FL >= 0 && CY - FT >= 0 && CX + CW + FR <= SW && CY + CH + FB <= SH ))
}

# move_to X Y: moves the window's client area there, as a player's drag
# would leave it, and waits until it is there.
move_to() {
  xdotool windowmove "$TARN_WINDOW" "$1" "$2"
  local tries=0
  until read_window && (( CX - FL == $1 || CX == $1 )); do
    tries=$((tries + 1))
    [[ $tries -lt 40 ]] || fail "the window did not move to $1,$2: it is at $CX,$CY"
    sleep 0.25
  done
}

IFS=x read -r SW SH <<<1920x1080
# Started square so that the screen can later be turned to portrait; it
# shows 1920 x 1080 before the game starts.
start_xvfb 1920x1920
start_openbox
# The modes the screen will change to.
xrandr --newmode 1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
xrandr --addmode screen 1920x1080
xrandr --newmode 1080x1920 176.00 1080 1168 1280 1480 1920 1923 1933 1982 -hsync +vsync
xrandr --addmode screen 1080x1920
xrandr --newmode 1024x768 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
xrandr --addmode screen 1024x768
xrandr --output screen --mode 1920x1080
start_tarn "$tarn" "$repo" "$artifacts/game.log"
wait_window_size "w > 0 && t > 0"
echo "opened: client ${CW}x${CH}+${CX}+${CY}, frame extents $FL $FR $FT $FB"

# Half off the bottom-right corner, on purpose: it stays. The game looks at
# the displays once a second; three seconds give it every chance to move it.
move_to 1300 650
sleep 3
read_window
echo "half off: client ${CW}x${CH}+${CX}+${CY}"
(( CX - FL == 1300 || CX == 1300 )) || fail "half off: the window was moved to $CX,$CY"
screenshot "$artifacts/half-off.png"

# All but a sliver off the right edge, about 90 % off, on purpose (openbox
# keeps the last 128 pixels on the screen): the screen has not changed, so
# it stays too.
xdotool windowmove "$TARN_WINDOW" 1800 100
wait_for "moved all but a sliver off" "CX > 1700"
sliver_x=$CX sliver_y=$CY
sleep 3
read_window
echo "sliver: client ${CW}x${CH}+${CX}+${CY}"
(( CX == sliver_x && CY == sliver_y )) ||
  fail "sliver: the window was moved from $sliver_x,$sliver_y to $CX,$CY"

# Whole on the screen, 320 px from its left, when the screen is turned to
# portrait: 520 px of it would hang off the right edge. It is made whole
# again, smaller, since the screen is narrower than the picture.
move_to 320 180
xrandr --output screen --mode 1080x1920
IFS=x read -r SW SH <<<1080x1920
wait_for "the portrait screen" "CX - FL >= 0 && CY - FT >= 0 && CX + CW + FR <= SW && CY + CH + FB <= SH"
echo "portrait: client ${CW}x${CH}+${CX}+${CY}"
(( CW < 1280 && CW * 720 >= CH * 1280 - 1280 && CW * 720 <= CH * 1280 + 1280 )) ||
  fail "portrait: the window ${CW}x${CH} is not smaller and of the picture's shape"
screenshot "$artifacts/portrait.png"
xrandr --output screen --mode 1920x1080
IFS=x read -r SW SH <<<1920x1080

# The screen shrinks from under a window in its bottom-right corner.
move_to 1300 650
xrandr --output screen --mode 1024x768
IFS=x read -r SW SH <<<1024x768
wait_for "the smaller screen" "CX - FL >= 0 && CY - FT >= 0 && CX + CW + FR <= SW && CY + CH + FB <= SH"
wait_window_size "w > 0"
echo "smaller screen: client ${CW}x${CH}+${CX}+${CY}, frame extents $FL $FR $FT $FB"
on_screen || fail "smaller screen: the window's frame is not on the screen"
(( CW * 720 >= CH * 1280 - 1280 && CW * 720 <= CH * 1280 + 1280 )) ||
  fail "smaller screen: the window ${CW}x${CH} is not of the picture's shape"
screenshot "$artifacts/smaller-screen.png"
# The picture shows in it: the window is not black.
brightness=$(convert "$artifacts/smaller-screen.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage \
  -colorspace gray -format '%[fx:mean]' info:)
echo "smaller screen: brightness $brightness"
awk -v b="$brightness" 'BEGIN { exit !(b > 0.05) }' || fail "smaller screen: the window is dark"

close_tarn screen_change "$artifacts/game.log"
stop_xvfb
echo "ok: screen change"
