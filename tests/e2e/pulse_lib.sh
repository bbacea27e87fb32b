# A private PulseAudio server, for the sound test and the sound benchmark:
# one null sink at 48 kHz mono, reached through a socket of its own with no
# cookie needed. The variables it exports lead every PulseAudio client this
# shell starts (pactl, parec, the game) to it and to no other server.

# start_private_pulse FOLDER SINK LOG: starts the server with its files in
# FOLDER and its messages in LOG, sets PULSE_PID and waits until it answers;
# returns 1, saying why on standard error, when it ends first or takes more
# than a minute.
start_private_pulse() {
  local folder=$1 sink=$2 log=$3
  mkdir -m 700 "$folder/run"
  cat >"$folder/server.pa" <<PA
load-module module-null-sink sink_name=$sink rate=48000 channels=1
load-module module-native-protocol-unix socket=$folder/socket auth-anonymous=1
set-default-sink $sink
PA
  export XDG_RUNTIME_DIR=$folder/run PULSE_RUNTIME_PATH=$folder/run
  export PULSE_SERVER=unix:$folder/socket
  HOME=$folder pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disallow-exit -F "$folder/server.pa" >"$log" 2>&1 &
  PULSE_PID=$!
  local deadline=$((SECONDS + 60))
  until pactl info >/dev/null 2>&1; do
    if ! kill -0 "$PULSE_PID" 2>/dev/null || [[ $SECONDS -ge $deadline ]]; then
      echo "the private PulseAudio did not start: $(cat "$log")" >&2
      return 1
    fi
    sleep 0.1
  done
}
