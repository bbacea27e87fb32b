#!/usr/bin/env bash
# Starts the real game under Xvfb with broken content folders. Each time the
# game must print exactly one "Unable to load" line per image that failed,
# keep running, and close with status 0.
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

# run_case NAME DIR EXPECTED_FAILURES...: the images named must each be
# reported once; no other image may be reported.
run_case() {
  local name=$1 dir=$2
  shift 2
  local log="$artifacts/bad_content_$name.log"
  start_tarn "$tarn" "$dir" "$log"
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
  echo "ok: $name"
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

# Small files whose headers claim 30000 × 30000 pixels: 3.6 GB of RGBA, and
# 113 MB of 1-bit grey that would be widened to 900 MB. They are refused
# before decoding, and the game's peak memory stays small.
dir=$(make_case oversized)
"$oversized_png" "$dir/content/pcb.png" 30000 30000 rgba
"$oversized_png" "$dir/content/ui.png" 30000 30000 gray1
TARN_LAUNCHER="/usr/bin/time -v -o $artifacts/bad_content_oversized.time"
run_case oversized "$dir" pcb.png ui.png
TARN_LAUNCHER=""
peak_kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$artifacts/bad_content_oversized.time")
echo "oversized: peak memory ${peak_kb} kB"
[[ $peak_kb -lt $((200 * 1024)) ]] || fail "oversized: peak memory ${peak_kb} kB"

# A sheet smaller than its layout loads; the cells outside it draw nothing.
dir=$(make_case small_sheet)
convert "$repo/content/pcb.png" -crop 64x64+0+0 +repage "$dir/content/pcb.png"
run_case small_sheet "$dir"
