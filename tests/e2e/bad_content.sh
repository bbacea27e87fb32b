#!/usr/bin/env bash
# Starts the real game under Xvfb with broken content folders, and with
# broken settings files beside them. Each time the game must print exactly one
# "Unable to load" line per image that failed and nothing else, keep running,
# and close with status 0. Hostile files must not hold the first frame back
# or make the game grow.
# Usage: bad_content.sh TARN_BINARY CLOSE_WINDOW_BINARY OVERSIZED_PNG_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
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

# wait_first_frame NAME STARTED SECONDS: waits until the HUD strip at the
# bottom of the screen shows something, which happens in the first presented
# frame, and fails unless that is within SECONDS of STARTED
# ($EPOCHREALTIME when the game was started).
wait_first_frame() {
  local name=$1 started=$2 seconds=$3 shot elapsed lit
  shot=$(mktemp --suffix=.png)
  while :; do
    import -window root -crop 1280x128+0+592 "$shot"
    lit=$(convert "$shot" -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
    elapsed=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
    [[ $lit -gt 0 ]] && break
    awk -v e="$elapsed" -v s="$seconds" 'BEGIN { exit !(e > s) }' && fail "$name: no frame after ${elapsed} s"
  done
  rm -f "$shot"
  echo "$name: first frame after ${elapsed} s"
  awk -v e="$elapsed" -v s="$seconds" 'BEGIN { exit !(e <= s) }' || fail "$name: the first frame took ${elapsed} s"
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
  wait_tarn_exit 5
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

# run_measured_case NAME DIR EXPECTED_FAILURES...: run_case, with the first
# frame within 2 s and the game's peak memory under 200 MB.
run_measured_case() {
  local name=$1 peak_kb
  TARN_LAUNCHER="/usr/bin/time -v -o $artifacts/bad_content_$name.time"
  FIRST_FRAME=2
  run_case "$@"
  TARN_LAUNCHER=""
  FIRST_FRAME=""
  peak_kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$artifacts/bad_content_$name.time")
  echo "$name: peak memory ${peak_kb} kB"
  [[ $peak_kb -lt $((200 * 1024)) ]] || fail "$name: peak memory ${peak_kb} kB"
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

# A sheet smaller than its layout loads; the cells outside it draw nothing.
dir=$(make_case small_sheet)
convert "$repo/content/pcb.png" -crop 64x64+0+0 +repage "$dir/content/pcb.png"
run_case small_sheet "$dir"
