#!/usr/bin/env bash
# What the image bound lets content cost: the real game under Xvfb with all
# three of its images (pcb.png, ui.png, hugefont.png) replaced by pictures of
# random pixels (the slowest to inflate) of SIDE x SIDE, for each SIDE given,
# against the game with its own content in the same run. Each row is the
# median over RUNS fresh processes of the time to the first frame (from the
# start until the HUD strip shows something) and of the peak memory until
# then (VmHWM, the peak resident size). A side whose RGBA bytes pass the game's bound is
# refused, and its images draw nothing, so only sides within the bound are
# worth measuring.
# Usage: image_bound.sh BUILD_DIR [RUNS] [SIDE...]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
sides=("$@")
# 1448 x 1448 is just within the game's bound of 8 MiB; the larger ones are
# past it (refused by this build) and were measured with the bound raised.
[[ ${#sides[@]} -gt 0 ]] || sides=(1024 1448)
tarn=$build/game/tarn
cd "$(dirname "$0")/.."
repo=$(pwd)
source tests/e2e/xvfb_lib.sh
for tool in Xvfb xdotool convert; do
  command -v "$tool" >/dev/null || { echo "image_bound: $tool is not installed (make deps)"; exit 0; }
done
scratch=$(mktemp -d)
trap 'cleanup_e2e; rm -rf "$scratch"' EXIT
start_xvfb

# first_frame_and_peak DIR: starts the game in DIR, prints the seconds to its
# first frame and its peak memory in kB, and ends it.
first_frame_and_peak() {
  local dir=$1 started shot lit elapsed peak_kb
  shot=$scratch/shot.png
  started=$EPOCHREALTIME
  (cd "$dir" && exec "$tarn") >/dev/null 2>&1 &
  TARN_PID=$!
  while :; do
    if import -window root -crop 1280x128+0+592 "$shot" 2>/dev/null; then
      lit=$(convert "$shot" -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
      [[ $lit -gt 0 ]] && break
    fi
    kill -0 "$TARN_PID" 2>/dev/null || fail "the game ended before its first frame in $dir"
  done
  elapsed=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$TARN_PID/status")
  kill -TERM "$TARN_PID"
  wait "$TARN_PID" || true
  TARN_PID=""
  echo "$elapsed $peak_kb"
}

source bench/median.sh

declare -A seconds peak
cases=(own)
mkdir -p "$scratch/own"
ln -s "$repo/content" "$scratch/own/content"
for side in "${sides[@]}"; do
  mkdir -p "$scratch/$side/content"
  convert -size "${side}x${side}" xc: +noise Random \
    "PNG32:$scratch/$side/content/pcb.png"
  cp "$scratch/$side/content/pcb.png" "$scratch/$side/content/ui.png"
  cp "$scratch/$side/content/pcb.png" "$scratch/$side/content/hugefont.png"
  cases+=("$side")
done
for ((i = 0; i < runs; i++)); do
  for name in "${cases[@]}"; do
    read -r s kb < <(first_frame_and_peak "$scratch/$name")
    seconds[$name]+="$s "
    peak[$name]+="$kb "
  done
done

own_s=$(median <<<"${seconds[own]}") own_kb=$(median <<<"${peak[own]}")
printf '%-36s %14s %12s %14s %12s\n' "content (median of $runs runs)" "first frame s" "vs own" \
  "peak memory kB" "vs own"
for name in "${cases[@]}"; do
  s=$(median <<<"${seconds[$name]}") kb=$(median <<<"${peak[$name]}")
  label="its own images"
  [[ $name == own ]] ||
    label="3 x ${name} x ${name} ($(awk -v s="$name" 'BEGIN { printf "%.1f", s * s * 4 / 1048576 }') MiB RGBA)"
  printf '%-36s %14s %12s %14s %12s\n' "$label" "$s" \
    "$(awk -v a="$s" -v b="$own_s" 'BEGIN { printf "%+.2f s", a - b }')" "$kb" \
    "$(awk -v a="$kb" -v b="$own_kb" 'BEGIN { printf "%+.0f MB", (a - b) / 1000 }')"
done
# For bench/run.sh's summary table, the largest side measured: its first
# frame and peak memory against what three images at the bound may take.
met() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "yes" : "no" }'; }
last=${sides[-1]}
s=$(median <<<"${seconds[$last]}") kb=$(median <<<"${peak[$last]}")
echo "SUMMARY|first frame, 3 images of ${last} x ${last} (s)|own images: $own_s s|$s|<= 3|$(met "$s" 3)"
echo "SUMMARY|peak memory, 3 images of ${last} x ${last} (MB)|own images: $((own_kb / 1000)) MB|$((kb / 1000))|<= 200|$(met "$((kb / 1000))" 200)"
