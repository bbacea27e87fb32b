#!/usr/bin/env bash
# The game heard through a private PulseAudio server whose only output is a
# null sink, recorded from its monitor with parec: each of four turns on the
# grid is heard soon after its click, M silences the next three and M again
# brings the next one back, the mute is remembered by the next start, the
# stream is listed under the name "tarn", and with no sound server the game
# starts and closes as usual. The server is started and stopped here, under
# a runtime folder of the test's own, so no desktop's sound is touched.
# Usage: sound.sh TARN_BINARY CLOSE_WINDOW_BINARY REPO_ROOT ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/pulse_lib.sh"
# A sanitized game playing through PulseAudio keeps a few small blocks of
# libpulse's to its exit, which closing the device and stopping SDL's audio
# do not free; SDL has unloaded the library by then, so no suppression can
# name them. The leak check is left to the unit tests, which run the same
# sound code under SDL's dummy driver; here only the errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
tarn=$1 CLOSE_WINDOW=$2 repo=$3 artifacts=$4/sound
rm -rf "$artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
PULSE_PID="" PAREC_PID=""
stop_sound() {
  [[ -z $PAREC_PID ]] || { kill "$PAREC_PID" 2>/dev/null; wait "$PAREC_PID" 2>/dev/null; }
  [[ -z $PULSE_PID ]] || { kill "$PULSE_PID" 2>/dev/null; wait "$PULSE_PID" 2>/dev/null; }
  PAREC_PID="" PULSE_PID=""
}
trap 'stop_sound; stop_xvfb; rm -rf "$scratch"' EXIT

# The game's own folder: its images, and a settings file of this test's.
game_dir=$scratch/game
mkdir -p "$game_dir"
ln -s "$repo/content" "$game_dir/content"
settings=$game_dir/imgui.ini

# A private server whose only output is the sink recorded here.
start_private_pulse "$scratch" record "$artifacts/pulseaudio.log" ||
  fail "no private PulseAudio to play into"

# Everything the sink plays, as 16-bit mono samples at 48 kHz, from now on.
recording=$artifacts/recording.raw
parec -d record.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=10 \
  >"$recording" &
PAREC_PID=$!

# Samples louder than this are a sound of the game (a click peaks at a fifth
# of full scale, the scope's hiss at 4 %, 1311).
readonly loud=2000
now_sample() { echo $(($(stat -c %s "$recording") / 2)); }
# first_loud FROM [TO]: the index of the first loud sample at or after FROM
# (and before TO), or nothing. It reads to the end: an early exit would end
# od by a broken pipe, which fails the pipeline.
first_loud() {
  local from=$1 to=${2:-}
  local count=()
  [[ -z $to ]] || count=(-N $(((to - from) * 2)))
  od -An -v -t d2 -w2 -j $((from * 2)) "${count[@]}" "$recording" |
    awk -v from="$from" -v loud="$loud" \
      '{ v = $1 < 0 ? -$1 : $1 } !found && v > loud { print from + NR - 1; found = 1 }'
}

# start_sound_game DRIVER [ARGS...]: starts the game with SDL's audio
# driver DRIVER, or SDL's own choice for "any".
start_sound_game() {
  TARN_STARTED=$EPOCHREALTIME
  local driver=(env SDL_AUDIODRIVER="$1")
  [[ $1 != any ]] || driver=(env -u SDL_AUDIODRIVER)
  (cd "$game_dir" && exec "${driver[@]}" "$tarn" "${@:2}") >>"$artifacts/tarn.log" 2>&1 &
  TARN_PID=$!
  find_tarn_window
}

# wait_stream: waits until the server lists the game's stream, and keeps the
# listing; the stream must carry the name "tarn".
wait_stream() {
  local deadline=$((SECONDS + 60 + TARN_START_DS))
  until pactl list sink-inputs >"$artifacts/sink-inputs.txt" 2>&1 &&
    grep -q 'application.name = "tarn"' "$artifacts/sink-inputs.txt"; do
    [[ $SECONDS -lt $deadline ]] || fail "no stream named tarn: $(cat "$artifacts/sink-inputs.txt")"
    sleep 0.1
  done
}

# The limit for hearing a turn, in samples: half a second, and more when the
# game was slow to show its window in this run (a busy machine).
heard_limit() { echo $((48000 / 2 + 4800 * TARN_START_DS / 2)); }
latencies=()
# heard_turn NAME: clicks the cell under the pointer and waits until the
# recording holds a loud sample after the moment of the click, which must
# come within the limit. HEARD_FROM is the recording's length at the click.
HEARD_FROM=0
heard_turn() {
  local from at deadline=$((SECONDS + 60 + TARN_START_DS))
  from=$(now_sample)
  HEARD_FROM=$from
  xdotool click 1
  # xdotool sends the click just before it ends; the time it takes to start
  # is not the game's.
  local sent
  sent=$(now_sample)
  until at=$(first_loud "$from") && [[ -n $at ]]; do
    [[ $SECONDS -lt $deadline ]] || fail "$1: the turn was never heard"
    sleep 0.05
  done
  local ms=$(((at - from) / 48)) after_sent=$(((at > sent ? at - sent : 0) / 48))
  echo "$1: heard $ms ms after xdotool started, $after_sent ms after it ended (in the recording)"
  latencies+=("$ms")
  (( at - from <= $(heard_limit) )) || fail "$1: heard only $ms ms after the click"
  # The click is over before the next one starts.
  deadline=$((SECONDS + 60 + TARN_START_DS))
  until [[ $(now_sample) -gt $((at + 4800)) ]]; do
    [[ $SECONDS -lt $deadline ]] || fail "the recording stopped"
    sleep 0.05
  done
}

# wait_settings PATTERN YES|NO: waits until the settings file holds (or no
# longer holds) a line matching PATTERN.
wait_settings() {
  local deadline=$((SECONDS + 60 + TARN_START_DS))
  while :; do
    if grep -qx "$1" "$settings" 2>/dev/null; then [[ $2 == yes ]] && return 0
    else [[ $2 == no ]] && return 0; fi
    [[ $SECONDS -lt $deadline ]] || fail "the settings file never came to say $1: $2"
    sleep 0.1
  done
}

# point_at_cell: puts the pointer on a cell in the middle of level 0's
# board, moving it there so that the game sees the motion.
point_at_cell() {
  xdotool mousemove 5 705 mousemove $(($(cell_left 2) + 60)) $(($(cell_top 2) + 60))
}

start_xvfb
start_sound_game pulseaudio
wait_stream
point_at_cell
echo "the stream is listed as tarn"
grep -E 'Buffer Latency|Sink Latency' "$artifacts/sink-inputs.txt" || true
for turn in 1 2 3 4; do heard_turn "turn $turn"; done

# M: the next three turns are silent.
xdotool key m
wait_settings "Muted=1" yes
muted_from=$(now_sample)
for turn in 1 2 3; do
  xdotool click 1
  sleep 0.1  # the clicks are apart, not one double click
done
# M again: the next turn is heard, and nothing was between.
xdotool key m
wait_settings "Muted=1" no
heard_turn "turn after unmuting"
silent=$(first_loud "$muted_from" "$HEARD_FROM")
[[ -z $silent ]] || fail "a turn was heard while muted"
echo "three turns while muted: silent"

# Muted at the close: the next start is muted too.
xdotool key m
wait_settings "Muted=1" yes
close_tarn "first game" "$artifacts/tarn.log"
start_sound_game pulseaudio
wait_stream
point_at_cell
restart_from=$(now_sample)
xdotool click 1
xdotool key m  # unmuted: the settings file loses the mute
wait_settings "Muted=1" no
heard_turn "turn in the next game, unmuted"
silent=$(first_loud "$restart_from" "$HEARD_FROM")
[[ -z $silent ]] || fail "the next game was not muted at its start"
echo "the next start remembered the mute"

# --mute: muted for this run, the remembered setting left as it was.
close_tarn "second game" "$artifacts/tarn.log"
start_sound_game pulseaudio --mute
wait_stream
point_at_cell
mute_from=$(now_sample)
for turn in 1 2; do
  xdotool click 1
  sleep 0.1
done
# M brings the sound back (the file, which said nothing of a mute, stays so).
xdotool key m
heard_turn "turn after --mute and M"
silent=$(first_loud "$mute_from" "$HEARD_FROM")
[[ -z $silent ]] || fail "--mute did not start muted"
echo "--mute: muted for the run"
close_tarn "third game" "$artifacts/tarn.log"

IFS=$'\n' sorted=($(sort -n <<<"${latencies[*]}"))
unset IFS
echo "turn heard at most this long after the click (from xdotool's start, recording's clock), median of ${#sorted[@]}: ${sorted[$((${#sorted[@]} / 2))]} ms"

# No sound server: the game starts, plays and closes as usual, saying at
# most one line, whatever SDL tries (on a machine without a sound card, ALSA
# would print several lines of its own).
stop_sound
: >"$artifacts/tarn.log"
start_sound_game any
point_at_cell
xdotool click 1
close_tarn "no sound server" "$artifacts/tarn.log"
lines=$(wc -l <"$artifacts/tarn.log")
[[ $lines -le 1 ]] || fail "with no sound server the game said $lines lines: $(cat "$artifacts/tarn.log")"
echo "no sound server: the game ran and closed, saying: $(cat "$artifacts/tarn.log")"
echo PASS
