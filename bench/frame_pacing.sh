#!/usr/bin/env bash
# CPU use of the real game under Xvfb with a small window manager (openbox),
# its window visible, unmapped and minimised, and visible with vertical sync
# turned off (SDL_RENDER_VSYNC=0, a present that never waits), on SDL's
# choice of renderer (OpenGL through Mesa here) and on the software renderer.
# Each figure is
# the game's own CPU time (user + system, from /proc/PID/stat) over SECONDS
# of wall time, in a fresh process; the visible window is the baseline of
# its renderer. A hidden window must not cost more than a visible one.
# Then the game at rest at 1, 2 and 3 times its picture's size (its window
# as it opens on a 1920 x 1080 screen, and made full screen on 2560 x 1440
# and 3840 x 2160), each against the floor loop (bench/floor_loop.cpp: the
# same window, an empty GUI frame, a clear and a present) at the same size,
# and the same window minimised against it visible: a game that cannot be
# seen draws nothing, and must cost at most a quarter.
# Usage: frame_pacing.sh BUILD_DIR [SECONDS] [TARN_BINARY]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
tarn=${3:-$build/game/tarn}
floor_loop=$build/bench/floor_loop
cd "$(dirname "$0")/.."
repo=$(pwd)
source tests/e2e/xvfb_lib.sh
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "frame_pacing: $tool is not installed (make deps)"; exit 0; }
done

ticks_per_second=$(getconf CLK_TCK)
# cpu_ticks PID: user + system time of the process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# wait_full_screen: waits until the game's window covers the screen (SW x
# SH), so that a row said to be at 2 or 3 times is not measured at 1.
wait_full_screen() {
  local tries=0 size
  while :; do
    size=$(xwininfo -id "$TARN_WINDOW" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
    [[ $size == "${SW}x${SH}" ]] && return 0
    tries=$((tries + 1))
    [[ $tries -lt 50 ]] || fail "the window stays $size after the switch to full screen on ${SW}x${SH}"
    sleep 0.1
  done
}

# measure RENDERER STATE [BINARY]: sets CPU to the CPU use of the game (or of
# BINARY, whose window is also titled "tarn") in percent of one core. Not
# run in a command substitution, so that a failure stops the script and the
# game it started is known to the exit trap.
CPU=""
measure() {
  local renderer=$1 state=$2 binary=${3:-$tarn} vsync=1
  [[ $state != no-vsync ]] || vsync=0
  SDL_RENDER_VSYNC=$vsync SDL_RENDER_DRIVER=$renderer start_tarn "$binary" "$repo" /dev/null
  case $state in
    unmapped) xdotool windowunmap "$TARN_WINDOW" ;;
    minimised) xdotool windowminimize "$TARN_WINDOW" ;;
    fullscreen | fullscreen-minimised)
      wmctrl -i -r "$TARN_WINDOW" -b add,fullscreen
      wait_full_screen
      [[ $state == fullscreen ]] || xdotool windowminimize "$TARN_WINDOW"
      ;;
  esac
  sleep 1
  local before after
  before=$(cpu_ticks "$TARN_PID")
  sleep "$seconds"
  after=$(cpu_ticks "$TARN_PID")
  kill "$TARN_PID"
  wait "$TARN_PID" 2>/dev/null || true
  TARN_PID=""
  CPU=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }')
}

# ratio A B: A over B to two places, or "-" when B used no measurable time.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# screen SIZE: a fresh Xvfb of that size (SW x SH) with openbox on it.
screen() {
  stop_xvfb
  IFS=x read -r SW SH <<<"$1"
  start_xvfb "$1"
  start_openbox
}

# Large enough for the 1280 x 720 window with openbox's frame around it.
screen 1920x1080

printf '%-10s %-10s %10s %8s\n' renderer window "CPU %" ratio
worst=0
for renderer in "" software; do
  measure "$renderer" visible
  visible=$CPU
  printf '%-10s %-10s %10s %8s\n' "${renderer:-default}" visible "$visible" 1.00
  for state in unmapped minimised no-vsync; do
    measure "$renderer" "$state"
    used=$CPU
    row_ratio=$(ratio "$used" "$visible")
    worst=$(awk -v a="$row_ratio" -v b="$worst" 'BEGIN { print (a == "-" || a > b) ? a : b }')
    printf '%-10s %-10s %10s %8s\n' "${renderer:-default}" "$state" "$used" "$row_ratio"
  done
done
echo "(CPU time over ${seconds} s of wall time, percent of one core; fresh process per row)"

echo
printf '%-10s %-26s %10s %10s %8s %14s %8s\n' scale window "game CPU %" "floor CPU %" ratio \
  "minimised CPU %" ratio
declare -A at_rest minimised
for row in "1 1920x1080 visible" "2 2560x1440 fullscreen" "3 3840x2160 fullscreen"; do
  read -r scale size state <<<"$row"
  screen "$size"
  measure "" "$state" "$floor_loop"
  floor=$CPU
  measure "" "$state"
  game=$CPU
  if [[ $state == visible ]]; then measure "" minimised; else measure "" fullscreen-minimised; fi
  hidden=$CPU
  at_rest[$scale]=$(ratio "$game" "$floor")
  minimised[$scale]=$(ratio "$hidden" "$game")
  printf '%-10s %-26s %10s %10s %8s %14s %8s\n' "${scale}x" "$state on $size" "$game" "$floor" \
    "${at_rest[$scale]}" "$hidden" "${minimised[$scale]}"
done
echo "(default renderer; the floor loop is the same window with an empty frame, at the same size;"
echo " minimised: the game's window minimised by openbox, against the same window visible)"
# For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
echo "SUMMARY|CPU use, hidden window or no vsync (worst case)|visible window|$worst|<= 1.1|$(
  awk -v r="$worst" 'BEGIN { print (r != "-" && r <= 1.1) ? "yes" : "no" }')"
for scale in 1 2 3; do
  echo "SUMMARY|CPU use at rest, picture at ${scale}x (window manager)|floor loop, same size|${at_rest[$scale]}|-|-"
done
for scale in 1 2 3; do
  echo "SUMMARY|CPU use minimised, picture at ${scale}x (window manager)|visible, same size|${minimised[$scale]}|<= 0.25|$(
    awk -v r="${minimised[$scale]}" 'BEGIN { print (r != "-" && r <= 0.25) ? "yes" : "no" }')"
done
