#!/usr/bin/env bash
# The real game under Xvfb, started under limits a user may set (prlimit):
# - no file may grow (ulimit -f 0): the settings save fails, the game says so
#   in one line and plays on; the old settings file is left whole and no new
#   file is left beside it;
# - too few descriptors, and no room to raise them: the game ends at once
#   with status 1 and one line naming the cause, never runs without a window;
# - too few descriptors, but room to raise them: the game raises its own
#   limit and starts as ever.
# Usage: limits.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/limits
rm -rf "$artifacts"
mkdir -p "$artifacts"

# A working folder of its own: the settings file lives there.
workdir=$(mktemp -d)
trap 'cleanup_e2e; rm -rf "$workdir"' EXIT
ln -s "$repo/content" "$workdir/content"
start_xvfb

# The baseline of this run: the game as ever, and how long its window took
# to show.
start_tarn "$tarn" "$workdir" "$artifacts/baseline.log"
baseline_ds=$TARN_START_DS
close_tarn baseline "$artifacts/baseline.log"
rm -f "$workdir/imgui.ini"
echo "baseline: the window showed after $((baseline_ds * 100)) ms"

# No file may grow. The game runs at eight times the real rate (faketime),
# so that level 0's minute runs out in under eight seconds: "Failure" opens,
# and a few seconds later the GUI saves where it stands. Its line goes
# through a pipe, which the size limit does not touch (a log file would
# refuse it too). The limit is set inside faketime, which itself sizes a
# file of shared memory.
cat >"$workdir/no-growth" <<'EOF'
#!/usr/bin/env bash
set -o pipefail
faketime -f "+0 x8" prlimit --fsize=0 "$@" 2>&1 | cat
exit "${PIPESTATUS[0]}"
EOF
chmod +x "$workdir/no-growth"
# Settings of another window, so that the save has something new to write.
printf '[Window][Success]\nPos=100,100\nSize=300,200\n\n' >"$artifacts/old_imgui.ini"
cp "$artifacts/old_imgui.ini" "$workdir/imgui.ini"
TARN_LAUNCHER="$workdir/no-growth"
start_tarn "$tarn" "$workdir" "$artifacts/fsize.log"
TARN_LAUNCHER=""
for ((tries = 0; ; tries++)); do
  grep -q "cannot save" "$artifacts/fsize.log" && break
  kill -0 "$TARN_PID" 2>/dev/null || fail "fsize: the game ended: $(cat "$artifacts/fsize.log")"
  [[ $tries -lt 600 ]] || fail "fsize: no save was tried within 60 s"
  sleep 0.1
done
# A moment for a second save to be said, if the game said each.
sleep 2
cat "$artifacts/fsize.log"
kill -0 "$TARN_PID" 2>/dev/null || fail "fsize: the game ended after the failed save"
[[ $(cat "$artifacts/fsize.log") == \
  "tarn: cannot save the window settings in imgui.ini: cannot write the new file: File too large" ]] ||
  fail "fsize: not the one line expected"
cmp -s "$workdir/imgui.ini" "$artifacts/old_imgui.ini" || fail "fsize: the old settings file changed"
leftovers=$(find "$workdir" -name '.imgui.ini.*')
[[ -z $leftovers ]] || fail "fsize: a new file was left: $leftovers"
close_tarn fsize "$artifacts/fsize.log"

# Too few descriptors, the hard limit as low as the soft one: the game ends
# with status 1 and one line, in far less time than the baseline's window
# took to show (the limit is twice that and a second, so a busy machine
# slows it with the game; a game that ran on would meet the outer limit).
limit_ms=$((2 * baseline_ds * 100 + 1000))
started=$EPOCHREALTIME
status=0
output=$(cd "$workdir" && timeout $((limit_ms / 1000 + 10)) prlimit --nofile=5:5 "$tarn" 2>&1) ||
  status=$?
took_ms=$(((${EPOCHREALTIME//[.,]/} - ${started//[.,]/}) / 1000))
echo "nofile 5:5: status $status after $took_ms ms (limit $limit_ms ms): $output"
[[ $status -eq 1 ]] || fail "nofile 5:5: status $status"
[[ $took_ms -le $limit_ms ]] || fail "nofile 5:5: took $took_ms ms"
[[ $(wc -l <<<"$output") -eq 1 && $output == "tarn: cannot start: at most 5 files may be open"* ]] ||
  fail "nofile 5:5: not the one line expected"

# Too few descriptors, but a hard limit that lets the game raise them: it
# does, to the usual 1024 where it may, and starts as ever.
hard=$(ulimit -Hn)
[[ $hard == unlimited || $hard -ge 64 ]] || fail "this shell's hard limit ($hard) is too low to test"
expected=1024
[[ $hard == unlimited || $hard -ge 1024 ]] || expected=$hard
TARN_LAUNCHER="prlimit --nofile=5:$hard"
start_tarn "$tarn" "$workdir" "$artifacts/nofile_raised.log"
TARN_LAUNCHER=""
soft=$(prlimit --pid "$TARN_PID" --nofile --output SOFT --noheadings | tr -d ' ')
echo "nofile 5:$hard: the game's soft limit is $soft"
[[ $soft == "$expected" ]] || fail "nofile 5:$hard: soft limit $soft, not $expected"
close_tarn nofile_raised "$artifacts/nofile_raised.log"
[[ ! -s "$artifacts/nofile_raised.log" ]] || fail "nofile 5:$hard: the game said something"
echo "limits: all cases passed"
