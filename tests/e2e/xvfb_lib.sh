# Shared helpers for the end-to-end tests: a private Xvfb display, the real
# tarn binary started from a chosen working directory, and screenshots.
# Source it; then call start_xvfb, start_tarn, ... Everything started here is
# stopped on exit.
set -euo pipefail

XVFB_PID=""
TARN_PID=""
TARN_WINDOW=""
OPENBOX_PID=""

cleanup_e2e() {
  [[ -n "$TARN_PID" ]] && kill "$TARN_PID" 2>/dev/null || true
  [[ -n "$OPENBOX_PID" ]] && kill "$OPENBOX_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup_e2e EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb with a screen of that size (1280x720
# by default) on a free display (-displayfd picks it) and exports DISPLAY.
# -noreset keeps the server from resetting, and moving the pointer back to the
# centre, whenever a client disconnects.
start_xvfb() {
  local size=${1:-1280x720} fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  local number
  read -r -t 10 number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
  unset SDL_VIDEODRIVER
  # The game under test plays to no sound server; the sound test sets its own.
  export SDL_AUDIODRIVER=dummy
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
}

# start_openbox: starts the openbox window manager on the display and waits
# until it has taken charge of the screen.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  OPENBOX_PID=$!
  local tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [[ $tries -lt 100 ]] || fail "openbox did not start"
    sleep 0.1
  done
}

# start_tarn BINARY WORKDIR LOG: starts the game and waits for its window.
# TARN_LAUNCHER, when set, is a command put in front of the binary.
TARN_LAUNCHER=""
start_tarn() {
  local binary=$1 workdir=$2 log=$3
  TARN_STARTED=$EPOCHREALTIME
  # shellcheck disable=SC2086 # the launcher is meant to split into words
  (cd "$workdir" && exec $TARN_LAUNCHER "$binary") >"$log" 2>&1 &
  TARN_PID=$!
  find_tarn_window
}

# find_tarn_window: waits for the window of the game started as TARN_PID at
# TARN_STARTED (an EPOCHREALTIME) and sets TARN_WINDOW to it, and
# TARN_START_DS to the tenths of a second the window took to show.
TARN_STARTED="" TARN_START_DS=0
find_tarn_window() {
  local started=${TARN_STARTED:-$EPOCHREALTIME}
  # A window that goes away while xdotool looks at it (one SDL makes and
  # drops while it starts) ends xdotool with an X error: it looks again.
  local deadline=$((SECONDS + 60))
  until TARN_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^tarn$' 2>/dev/null |
    head -n 1) && [[ -n $TARN_WINDOW ]]; do
    [[ $SECONDS -lt $deadline ]] && kill -0 "$TARN_PID" 2>/dev/null ||
      fail "no window titled tarn appeared"
    sleep 0.2
  done
  TARN_START_DS=$(( (${EPOCHREALTIME//[.,]/} - ${started//[.,]/}) / 100000 ))
  TARN_STARTED=""
}

# wait_tarn_exit SECONDS: waits for the game to end and sets TARN_STATUS to
# its exit status. (Not in a command substitution: only this shell can wait.)
# The limit is SECONDS plus ten times what the game last took to show its
# window, measured in this run: on a busy machine it ends more slowly too.
TARN_STATUS=""
wait_tarn_exit() {
  local limit=$(($1 * 10 + 10 * TARN_START_DS)) waited=0
  while kill -0 "$TARN_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [[ $waited -lt $limit ]] ||
      fail "tarn still running after $((limit / 10)) s (its window took $((TARN_START_DS / 10)) s to show)"
  done
  TARN_STATUS=0
  wait "$TARN_PID" || TARN_STATUS=$?
  TARN_PID=""
}

# stop_xvfb: ends the game, if it still runs, the window manager, if one was
# started, and the X server.
stop_xvfb() {
  cleanup_e2e
  [[ -n "$TARN_PID" ]] && wait "$TARN_PID" 2>/dev/null || true
  [[ -n "$OPENBOX_PID" ]] && wait "$OPENBOX_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && wait "$XVFB_PID" 2>/dev/null || true
  TARN_PID=""
  OPENBOX_PID=""
  XVFB_PID=""
}

# screenshot FILE: the whole screen as a PNG.
screenshot() { import -window root "$1"; }

# Level 0 is a 5 × 5 grid drawn at scale 3.7 from board unit x = 60, in the
# top 592 rows of the 1280 × 720 picture; the HUD strip below changes every
# frame. cell_left CX and cell_top CY: a cell's corner in the 1x picture.
cell_left() { awk -v cx="$1" 'BEGIN { printf "%d", (60 + 32 + 32 * cx) * 3.7 }'; }
cell_top() { awk -v cy="$1" 'BEGIN { printf "%d", 32 * cy * 3.7 }'; }

# changed_box A B AREA: the bounding box "W H X Y" of the pixels of AREA (a
# geometry) that differ between two screenshots, in screen coordinates, or
# "0 0 0 0" when none do.
changed_box() {
  local area=$3 diff count
  diff=$(mktemp --suffix=.png)
  convert "$1" "$2" -crop "$area" +repage -compose difference -composite \
    -colorspace gray -threshold 0 "$diff"
  # Whether any pixel differs (a count would come in exponent notation on a
  # large screen, which the shell cannot compare).
  count=$(convert "$diff" -format '%[fx:mean > 0 ? 1 : 0]' info:)
  if [[ $count -eq 0 ]]; then
    echo "0 0 0 0"
  else
    local w h x y ax ay
    read -r w h x y < <(convert "$diff" -format '%@\n' info: | tr 'x+' '  ')
    IFS='x+' read -r _ _ ax ay <<<"$area"
    echo "$w $h $((x + ax)) $((y + ay))"
  fi
  rm -f "$diff"
}

# click_turns_cell NAME BEFORE BOARD LEFT TOP SIDE SLACK DIR: with the
# pointer over a cell whose corner is LEFT,TOP and side SIDE (screen pixels),
# clicks the left button until the board area BOARD (a geometry) changes
# from the screenshot BEFORE, at most three times (a crossing can look the
# same turned once), and fails unless the change lies within the cell, give
# or take SLACK pixels. Screenshots land in DIR as NAME-click-N.png.
click_turns_cell() {
  local name=$1 before=$2 board=$3 left=$4 top=$5 side=$6 slack=$7 dir=$8 w h x y
  for click in 1 2 3; do
    xdotool click 1
    sleep 0.6  # a quarter turn takes a quarter of a second
    screenshot "$dir/$name-click-$click.png"
    read -r w h x y < <(changed_box "$before" "$dir/$name-click-$click.png" "$board")
    echo "$name: click $click changed ${w}x${h}+${x}+${y}; cell at $left,$top, side $side"
    if [[ $w -ne 0 ]]; then
      (( x >= left - slack && y >= top - slack && x + w <= left + side + slack &&
         y + h <= top + side + slack )) || fail "$name: the click changed pixels outside the cell"
      return 0
    fi
    before=$dir/$name-click-$click.png
  done
  fail "$name: no click turned the tile"
}

# close_tarn NAME LOG: closes the game's window as a window manager would and
# fails unless the game ends with status 0 having loaded all its content.
close_tarn() {
  "$CLOSE_WINDOW" "$TARN_WINDOW"
  wait_tarn_exit 5
  [[ $TARN_STATUS -eq 0 ]] || fail "$1: exit status $TARN_STATUS"
  if grep -q "Unable to load" "$2"; then fail "$1: content failed to load"; fi
}
