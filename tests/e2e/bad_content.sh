#!/usr/bin/env bash
# Starts the real game under Xvfb with broken content folders, broken
# settings files beside them, and broken standard streams. Each time the game
# must print exactly one "Unable to load" line per image that failed and
# nothing else, keep running, and close with status 0. Hostile files must not
# hold the first frame back or make the game grow, and a stream that cannot
# take a line must not end or stall the game.
# Slowness is judged against the same game with good content, started in the
# same run, so that a busy machine slows both.
# Usage: bad_content.sh TARN_BINARY CLOSE_WINDOW_BINARY OVERSIZED_PNG_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/stream_lib.sh"
tarn=$1 close_window=$2 oversized_png=$3 repo=$4 artifacts=$5
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'cleanup_e2e; chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
start_xvfb

images=(pcb.png ui.png hugefont.png)

# make_case NAME: a working folder with a good copy of every image.
make_case() {
  local dir="$scratch/$1"
  mkdir -p "$dir/content"
  cp "$repo"/content/{pcb,ui,hugefont}.png "$dir/content/"
  echo "$dir"
}

# seconds_since STARTED: the seconds since $EPOCHREALTIME was STARTED.
seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'; }

# wait_first_frame NAME STARTED SECONDS: waits until the HUD strip at the
# bottom of the screen shows something, which happens in the first presented
# frame, and fails unless that is within SECONDS of STARTED
# ($EPOCHREALTIME when the game was started). Sets FIRST_FRAME_SECONDS.
FIRST_FRAME_SECONDS=""
wait_first_frame() {
  local name=$1 started=$2 seconds=$3 shot elapsed lit
  shot=$(mktemp --suffix=.png)
  while :; do
    import -window root -crop 1280x128+0+592 "$shot"
    lit=$(convert "$shot" -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
    elapsed=$(seconds_since "$started")
    [[ $lit -gt 0 ]] && break
    kill -0 "$TARN_PID" 2>/dev/null || fail "$name: the game ended before its first frame"
    awk -v e="$elapsed" -v s="$seconds" 'BEGIN { exit !(e > s) }' && fail "$name: no frame after ${elapsed} s"
  done
  rm -f "$shot"
  echo "$name: first frame after ${elapsed} s (at most ${seconds} s)"
  awk -v e="$elapsed" -v s="$seconds" 'BEGIN { exit !(e <= s) }' || fail "$name: the first frame took ${elapsed} s"
  FIRST_FRAME_SECONDS=$elapsed
}

# run_case NAME DIR EXPECTED_FAILURES...: the images named must each be
# reported once; no other image may be reported, and nothing else printed.
# With FIRST_FRAME set, the first frame must come within that many seconds.
FIRST_FRAME=""
run_case() {
  local name=$1 dir=$2
  shift 2
  local log="$artifacts/bad_content_$name.log" started=$EPOCHREALTIME
  start_tarn "$tarn" "$dir" "$log"
  [[ -z $FIRST_FRAME ]] || wait_first_frame "$name" "$started" "$FIRST_FRAME"
  sleep 1.5
  kill -0 "$TARN_PID" 2>/dev/null || fail "$name: the game stopped"
  screenshot "$artifacts/bad_content_$name.png"
  "$close_window" "$TARN_WINDOW"
  wait_tarn_exit "$EXIT_LIMIT"
  [[ $TARN_STATUS -eq 0 ]] || fail "$name: exit status $TARN_STATUS"
  for image in "${images[@]}"; do
    local expected=0 count
    for failed in "$@"; do [[ $failed == "$image" ]] && expected=1; done
    count=$(grep -c "^Unable to load $image: " "$log" || true)
    [[ $count -eq $expected ]] || { cat "$log"; fail "$name: $count messages for $image, expected $expected"; }
  done
  local total
  total=$(grep -c "^Unable to load " "$log" || true)
  [[ $total -eq $# ]] || { cat "$log"; fail "$name: $total messages, expected $#"; }
  [[ $(wc -l <"$log") -eq $# ]] || { cat "$log"; fail "$name: lines besides the messages"; }
  echo "ok: $name"
}

# peak_kb NAME: the peak memory /usr/bin/time noted for the case.
peak_kb() { sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$artifacts/bad_content_$1.time"; }

# The baseline: the game with good content and no settings file, started
# twice (the slower start counts). A measured case must show its first frame
# within twice the baseline's time plus a second (a hostile file used to
# cost seconds, or the frame never came) and may take at most 10 MB more
# memory at its peak than the baseline did (it used to take gigabytes). A
# game must end within a limit as generous, after it is asked to.
EXIT_LIMIT=30
FIRST_FRAME=60
base_seconds=0 base_kb=0
for run in 1 2; do
  TARN_LAUNCHER="/usr/bin/time -v -o $artifacts/bad_content_baseline_$run.time"
  run_case "baseline_$run" "$(make_case "baseline_$run")"
  base_seconds=$(awk -v a="$base_seconds" -v b="$FIRST_FRAME_SECONDS" 'BEGIN { print (b > a) ? b : a }')
  kb=$(peak_kb "baseline_$run")
  [[ $kb -gt $base_kb ]] && base_kb=$kb
done
TARN_LAUNCHER=""
FIRST_FRAME=""
first_frame_limit=$(awk -v b="$base_seconds" 'BEGIN { printf "%.2f", 2 * b + 1 }')
EXIT_LIMIT=$(awk -v b="$base_seconds" 'BEGIN { printf "%d", 10 * b + 10 }')
echo "baseline: first frame after ${base_seconds} s, peak memory ${base_kb} kB;" \
  "a case may take ${first_frame_limit} s to its first frame and $((base_kb + 10000)) kB"

# run_measured_case NAME DIR EXPECTED_FAILURES...: run_case, with the first
# frame and the peak memory judged against the baseline.
run_measured_case() {
  local name=$1 kb
  TARN_LAUNCHER="/usr/bin/time -v -o $artifacts/bad_content_$name.time"
  FIRST_FRAME=$first_frame_limit
  run_case "$@"
  TARN_LAUNCHER=""
  FIRST_FRAME=""
  kb=$(peak_kb "$name")
  echo "$name: peak memory ${kb} kB"
  [[ $kb -le $((base_kb + 10000)) ]] || fail "$name: peak memory ${kb} kB"
}

dir="$scratch/no_content"; mkdir -p "$dir"
run_case no_content "$dir" "${images[@]}"

dir=$(make_case empty_file); : >"$dir/content/pcb.png"
run_case empty_file "$dir" pcb.png

dir=$(make_case truncated_png); head -c 100 "$repo/content/ui.png" >"$dir/content/ui.png"
run_case truncated_png "$dir" ui.png

dir=$(make_case text_as_png); echo "not an image" >"$dir/content/hugefont.png"
run_case text_as_png "$dir" hugefont.png

dir=$(make_case directory); rm "$dir/content/pcb.png"; mkdir "$dir/content/pcb.png"
run_case directory "$dir" pcb.png

# Root reads every file, so as root the game runs as nobody for this case.
dir=$(make_case unreadable); chmod 000 "$dir/content/ui.png"
if [[ $(id -u) -eq 0 ]]; then
  chmod 755 "$scratch" "$dir" "$dir/content"
  chmod 644 "$dir"/content/{pcb,hugefont}.png
  TARN_LAUNCHER="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
run_case unreadable "$dir" ui.png
TARN_LAUNCHER=""

# Things that are not files at all. A FIFO would block an ordinary open, and
# with it the first frame, for as long as nobody writes to it.
dir=$(make_case fifo); rm "$dir/content/pcb.png"; mkfifo "$dir/content/pcb.png"
run_case fifo "$dir" pcb.png
dir=$(make_case symlink_loop); rm "$dir/content/ui.png"; ln -s ui.png "$dir/content/ui.png"
run_case symlink_loop "$dir" ui.png
dir=$(make_case device); rm "$dir/content/hugefont.png"; ln -s /dev/zero "$dir/content/hugefont.png"
run_case device "$dir" hugefont.png

# A damaged PNG: the CRC of ui.png's first IDAT chunk (which starts after the
# signature and IHDR, at byte 33) overwritten.
dir=$(make_case bad_crc)
idat_length=$(od -An -tu4 --endian=big -j 33 -N 4 "$dir/content/ui.png")
printf '\0\0\0\0' | dd of="$dir/content/ui.png" bs=1 seek=$((33 + 8 + idat_length)) conv=notrunc status=none
run_case bad_crc "$dir" ui.png

# Small files whose headers claim 30000 × 30000 pixels: 3.6 GB of RGBA, and
# 113 MB of 1-bit grey that would be widened to 900 MB. They are refused
# before decoding. The HUD's font still draws, so the first frame shows.
dir=$(make_case oversized)
"$oversized_png" "$dir/content/pcb.png" 30000 30000 rgba
"$oversized_png" "$dir/content/ui.png" 30000 30000 gray1
run_measured_case oversized "$dir" pcb.png ui.png

# 16384 × 16384 pixels: sides that a texture takes, but a gigabyte of RGBA
# from a 1 MB file, refused from the header.
dir=$(make_case oversized_16384)
"$oversized_png" "$dir/content/pcb.png" 16384 16384 rgba
run_measured_case oversized_16384 "$dir" pcb.png

# 64 × 64 pixels whose compressed stream goes on with a gigabyte of zeros
# (1 MB in the file): cut off a few kilobytes after the last row.
dir=$(make_case overcompressed)
"$oversized_png" "$dir/content/pcb.png" 64 64 rgba $((1 << 30))
run_measured_case overcompressed "$dir" pcb.png

# The GUI's settings file, "imgui.ini" in the working folder: a FIFO would
# block an ordinary open, and 50 MB of random bytes would be read whole, both
# before the first frame. Both are ignored.
dir=$(make_case settings_fifo); mkfifo "$dir/imgui.ini"
run_measured_case settings_fifo "$dir"
dir=$(make_case settings_50mb); head -c 50M /dev/urandom >"$dir/imgui.ini"
run_measured_case settings_50mb "$dir"

# Small files that Dear ImGui's own parser would trust: a table's column
# count, negative or huge, would crash the game or take gigabytes; tens of
# thousands of window sections would take seconds; a stale size would hide
# an outcome window's button. Only the game's own windows reach the parser.
settings_case() {
  local name=$1 dir
  dir=$(make_case "settings_$name")
  cat >"$dir/imgui.ini"
  run_measured_case "settings_$name" "$dir"
}
printf '[Table][0x00000001,-5]\n' | settings_case table_negative
printf '[Table][0x00000001,200000000]\n' | settings_case table_huge
for i in 1 2 3 4 5 6 7 8; do printf '[Table][0x0000000%d,100000000]\n' "$i"; done |
  settings_case eight_tables
seq 40000 | awk '{ printf "[Window][w%d]\n", $1 }' | settings_case windows_40000
printf '[Window][Failure]\nPos=5,5\nSize=1,1\nCollapsed=0\n\n' | settings_case stale_size

# Standard error closed, on a full device, on a pipe whose reader has gone,
# and on a pipe whose reader never reads and is full: with pcb.png missing,
# whose line cannot be written, the game must draw its first frame, answer
# SIGTERM and end with status 0. (Closed, its number would go to the X
# connection, and the line into it; a pipe with no reader would end the game
# by SIGPIPE; a full pipe would stall it.)
stream_case() {
  local name=$1 dir started
  dir=$(make_case "stream_$name")
  rm "$dir/content/pcb.png"
  open_broken_stream "$name"
  started=$EPOCHREALTIME
  (cd "$dir" && with_broken_stderr "$tarn") >/dev/null &
  TARN_PID=$!
  wait_first_frame "stream_$name" "$started" "$first_frame_limit"
  screenshot "$artifacts/bad_content_stream_$name.png"
  kill -TERM "$TARN_PID"
  wait_tarn_exit "$EXIT_LIMIT"
  [[ $TARN_STATUS -eq 0 ]] || fail "stream_$name: exit status $TARN_STATUS"
  close_broken_stream
  echo "ok: stream_$name"
}
for name in "${BROKEN_STREAMS[@]}"; do stream_case "$name"; done

# A sheet smaller than its layout loads; the cells outside it draw nothing.
dir=$(make_case small_sheet)
convert "$repo/content/pcb.png" -crop 64x64+0+0 +repage "$dir/content/pcb.png"
run_case small_sheet "$dir"
