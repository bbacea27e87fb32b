#!/usr/bin/env bash
# The installed command answers like a Linux command: --help and --version
# print to standard output and succeed, anything else is refused with one
# line and the hint to --help on standard error and status 2, and without
# arguments it starts the game (headless here: it runs until stopped).
# Usage: launcher_arguments.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
command=$scratch/prefix/bin/tarn
hint="Try 'tarn --help' for more information."

# run ARGS...: runs the command with a fresh HOME; sets status, out and err.
run() {
  mkdir -p "$scratch/home"
  status=0
  (cd "$scratch" && env -u XDG_STATE_HOME HOME="$scratch/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 3 "$command" "$@") >"$scratch/out" 2>"$scratch/err" || status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

# refused LABEL SHOWN ARGS...: status 2, nothing on standard output, and on
# standard error exactly the line about SHOWN, then the hint.
refused() {
  local label=$1 shown=$2
  shift 2
  run "$@"
  [[ $status -eq 2 ]] || fail "$label: status $status, not 2"
  [[ -z $out ]] || fail "$label: printed to standard output: $out"
  [[ $err == "$shown"$'\n'"$hint" ]] || fail "$label: standard error is not the two lines expected: $err"
  [[ ! -e $scratch/home/.local ]] || fail "$label: the player's folder was made"
  echo "$label: refused, status 2"
}

run --help
[[ $status -eq 0 && -z $err ]] || fail "--help: status $status, standard error: $err"
for line in '^Usage: tarn \[--mute \| --help \| --version\]$' 'M mutes' 'circuit puzzle' 'left button' 'arrows' \
  'XDG_STATE_HOME:-~/.local/state}/tarn' 'man 6 tarn'; do
  grep -Eq "$line" <<<"$out" || fail "--help says nothing matching '$line':"$'\n'"$out"
done
[[ ! -e $scratch/home/.local ]] || fail "--help made the player's folder"
echo "--help: usage, controls, the settings folder and the manual, status 0"

run --version
[[ $status -eq 0 && -z $err && $out == "tarn $version" ]] || fail "--version: status $status, printed '$out', '$err'"
echo "--version: tarn $version"

refused "an unknown option" "tarn: unknown argument '--verbose'" --verbose
refused "a short option" "tarn: unknown argument '-h'" -h
refused "a file name" "tarn: unknown argument 'level5'" level5
refused "an empty argument" "tarn: unknown argument ''" ''
refused "control characters" "tarn: unknown argument 'two?lines?[31m'" $'two\nlines\e[31m'
refused "--help with more" "tarn: --help takes no further arguments" --help extra
refused "--version twice" "tarn: --version takes no further arguments" --version --version
refused "--mute with more" "tarn: --mute takes no further arguments" --mute --mute
refused "an unknown argument first" "tarn: unknown argument '--fullscreen'" --fullscreen --help

run
[[ $status -eq 124 ]] || fail "without arguments the command ended with status $status instead of running the game: $err"
! grep -q "Unable to load" <<<"$err" || fail "without arguments the game could not load its images: $err"
echo "no argument: the game runs"

run --mute
[[ $status -eq 124 ]] || fail "--mute ended with status $status instead of running the game: $err"
echo "--mute: the game runs"
