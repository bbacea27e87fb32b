#!/usr/bin/env bash
# Installs into a temporary prefix and starts the game as a player would: the
# desktop entry's command, from a folder that has nothing to do with the game,
# under Xvfb.
#   1. A fresh HOME: the launcher makes ~/.local/state/tarn with "content" as
#      a link to the installed images; every image loads; the GUI's settings
#      file appears there and nowhere else; closing the window ends the game
#      with status 0.
#   2. The same HOME again: the folder and its settings are reused, and a
#      "content" link left pointing elsewhere is pointed back.
#   3. XDG_STATE_HOME set: the folder is made there.
#   4. No folder of its own can be made or used (no HOME, a read-only HOME,
#      XDG_STATE_HOME naming a file, a folder of another user's, a read-only
#      folder): the game runs, as an unprivileged player, in a temporary
#      folder that is gone afterwards; the launcher says in one line that the
#      settings will not be kept, and why; the installed tree is unchanged.
#      A termination or an interrupt of the launcher ends the game and
#      removes the folder too. A line the launcher cannot write (standard
#      error closed, on a full device, on a pipe whose reader has gone or on
#      a full one nobody reads) is lost, and the game runs all the same.
# Usage: installed_game.sh BUILD_DIR CLOSE_WINDOW_BINARY ARTIFACT_DIR
source "$(dirname "$0")/../e2e/xvfb_lib.sh"
source "$(dirname "$0")/../e2e/stream_lib.sh"
build=$1 close_window=$2 artifacts=$3
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'cleanup_e2e; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
# Readable by the unprivileged player of case 4.
chmod 755 "$scratch"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/tarn.desktop")
[[ $command == "$prefix/bin/tarn" ]] || fail "the desktop entry runs '$command', not the installed launcher"
images=$(cd "$prefix/share/tarn/content" && pwd -P)
elsewhere=$scratch/elsewhere
mkdir "$elsewhere"

# play NAME: starts the command in the unrelated folder, waits for its window,
# lets it draw, closes it and checks that it ended with status 0 and loaded
# every image.
play() {
  local name=$1 log=$artifacts/installed_game_$1.log
  start_tarn "$command" "$elsewhere" "$log"
  sleep 1
  close_and_check "$name"
}

close_and_check() {
  local name=$1 log=$artifacts/installed_game_$1.log
  screenshot "$artifacts/installed_game_$name.png"
  "$close_window" "$TARN_WINDOW"
  wait_tarn_exit 5
  [[ $TARN_STATUS -eq 0 ]] || fail "$name: the game exited with status $TARN_STATUS"
  if grep -q "Unable to load" "$log"; then
    cat "$log"
    fail "$name: the game could not load its images"
  fi
}

start_xvfb
unset XDG_STATE_HOME

# 1. The GUI writes imgui.ini 5 seconds (its saving rate, counted in frame
# time) after a window's place or size changes, never at exit (the engine
# turns that off), and the only windows are the outcome windows: on level 0,
# "Failure" opens when its 60 seconds run out. So the test waits for that.
export HOME=$scratch/home
mkdir "$HOME"
state=$HOME/.local/state/tarn
start_tarn "$command" "$elsewhere" "$artifacts/installed_game_first.log"
for ((waited = 0; waited < 100; waited++)); do
  [[ -f $state/imgui.ini ]] && break
  sleep 1
done
[[ -f $state/imgui.ini ]] || fail "no imgui.ini in $state after 100 s"
close_and_check first
[[ -L $state/content && $(readlink "$state/content") == "$images" ]] ||
  fail "$state/content is not a link to $images"
grep -qx '\[Window\]\[Failure\]' "$state/imgui.ini" || fail "imgui.ini holds no settings of the Failure window"
[[ $(ls -A "$state" | tr '\n' ' ') == "content imgui.ini " ]] || fail "unexpected files in $state: $(ls -A "$state")"
found=$(find "$scratch" -name imgui.ini)
[[ $found == "$state/imgui.ini" ]] || fail "imgui.ini written elsewhere too: $found"
echo "first start: $state made, images linked, imgui.ini there and nowhere else, status 0"

# 2. A second start reuses the folder and mends its link.
folder_before=$(stat -c %i "$state")
cp "$state/imgui.ini" "$scratch/imgui.ini.before"
ln -sfn /nonexistent/content "$state/content"
play second
[[ $(stat -c %i "$state") == "$folder_before" ]] || fail "the state folder was made anew"
cmp -s "$state/imgui.ini" "$scratch/imgui.ini.before" || fail "the settings were not kept"
[[ $(readlink "$state/content") == "$images" ]] || fail "the content link was not pointed back at $images"
echo "second start: the folder and its settings reused, the link mended"

# 3. XDG_STATE_HOME chooses where the folder goes.
export XDG_STATE_HOME=$scratch/xdg-state
play xdg
[[ $(readlink "$XDG_STATE_HOME/tarn/content") == "$images" ]] || fail "no folder under XDG_STATE_HOME"
unset XDG_STATE_HOME
echo "XDG_STATE_HOME: the folder made there"

# 4. Without a folder of its own the game runs in a temporary folder. Root
# may write anywhere, so as root the player is nobody.
as_root=false
if [[ $(id -u) -eq 0 ]]; then
  as_root=true
  TARN_LAUNCHER="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  export XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  chown nobody:nogroup "$XDG_RUNTIME_DIR"
fi
export TMPDIR=$scratch/tmp
mkdir -m 1777 "$TMPDIR"
# Every name, size, mode and time stamp under the prefix: a file made and
# removed again still changes its folder's time stamp.
tree_state() { find "$prefix" -printf '%p %s %m %T@\n' | sort | md5sum; }
tree_before=$(tree_state)

# fallback NAME WHY [close|TERM|INT]: starts the game as the player, ends it
# by closing its window or by sending the signal to the launcher, and checks
# that it ended with status 0, that the log holds only the launcher's line
# with the reason WHY, and that the temporary folder is gone.
fallback() {
  local name=$1 why=$2 end=${3:-close} log=$artifacts/installed_game_$1.log
  start_tarn "$command" "$elsewhere" "$log"
  sleep 1
  [[ -n $(ls -A "$TMPDIR") ]] || fail "$name: the game runs in no temporary folder"
  screenshot "$artifacts/installed_game_$name.png"
  if [[ $end == close ]]; then "$close_window" "$TARN_WINDOW"; else kill -"$end" "$TARN_PID"; fi
  wait_tarn_exit 5
  [[ $TARN_STATUS -eq 0 ]] || fail "$name: the game exited with status $TARN_STATUS"
  [[ $(cat "$log") == "tarn: the window settings will not be kept: $why" ]] ||
    { cat "$log"; fail "$name: not the one line expected"; }
  [[ -z $(ls -A "$TMPDIR") ]] || fail "$name: left behind in $TMPDIR: $(ls -A "$TMPDIR")"
  [[ $(tree_state) == "$tree_before" ]] || fail "$name: the installed tree changed"
  echo "$name: ran in a temporary folder, said why, left nothing"
}

unset HOME XDG_STATE_HOME
fallback no_home "neither HOME nor XDG_STATE_HOME names a folder for it"
fallback terminated "neither HOME nor XDG_STATE_HOME names a folder for it" TERM
fallback interrupted "neither HOME nor XDG_STATE_HOME names a folder for it" INT

export HOME=$scratch/read-only-home
mkdir -m 555 "$HOME"
fallback read_only_home "cannot make $HOME/.local/state/tarn"
[[ -z $(ls -A "$HOME") ]] || fail "something was written to the read-only home: $(ls -A "$HOME")"

export XDG_STATE_HOME=$scratch/a-file
echo "not a folder" >"$XDG_STATE_HOME"
fallback state_home_is_a_file "cannot make $XDG_STATE_HOME/tarn"
[[ $(cat "$XDG_STATE_HOME") == "not a folder" ]] || fail "the file named by XDG_STATE_HOME changed"

# Open to everybody, but the player's settings do not go into another's.
if $as_root; then
  export XDG_STATE_HOME=$scratch/shared
  mkdir -p -m 777 "$XDG_STATE_HOME/tarn"
  chmod 777 "$XDG_STATE_HOME"
  fallback another_users_folder "$XDG_STATE_HOME/tarn belongs to another user"
  [[ -z $(ls -A "$XDG_STATE_HOME/tarn") ]] || fail "something was written to another user's folder"
fi

export XDG_STATE_HOME=$scratch/read-only-state
mkdir -p "$XDG_STATE_HOME/tarn"
ln -s "$images" "$XDG_STATE_HOME/tarn/content"
$as_root && chown -R nobody:nogroup "$XDG_STATE_HOME"
chmod 555 "$XDG_STATE_HOME/tarn"
fallback read_only_folder "cannot write in $XDG_STATE_HOME/tarn"

# The launcher's line cannot be written; the game must run all the same and
# leave nothing behind. (A closed or full stream failed its line, which ended
# the launcher under set -e; a pipe with no reader ended it by SIGPIPE; a
# full one held it before the game started.)
unset XDG_STATE_HOME
export HOME=$scratch/read-only-home
stream_fallback() {
  local name=$1
  open_broken_stream "$name"
  TARN_STARTED=$EPOCHREALTIME
  # shellcheck disable=SC2086 # the launcher is meant to split into words
  (cd "$elsewhere" && with_broken_stderr $TARN_LAUNCHER "$command") >/dev/null &
  TARN_PID=$!
  find_tarn_window
  "$close_window" "$TARN_WINDOW"
  wait_tarn_exit 5
  close_broken_stream
  [[ $TARN_STATUS -eq 0 ]] || fail "standard error $name: the game exited with status $TARN_STATUS"
  [[ -z $(ls -A "$TMPDIR") ]] || fail "standard error $name: left behind in $TMPDIR: $(ls -A "$TMPDIR")"
  echo "standard error $name: the game ran in a temporary folder and left nothing"
}
for name in "${BROKEN_STREAMS[@]}"; do stream_fallback "$name"; done
