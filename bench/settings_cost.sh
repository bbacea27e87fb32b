#!/usr/bin/env bash
# What a settings file costs the game's start: the game's start-up
# (bench/startup_memory game, SDL's dummy driver) in a folder holding one
# hostile "imgui.ini" of at most the 1 MiB read limit, or beside 100,000
# other files (unrelated names, or the names of a dead save's leftovers),
# against the same start with no file, alternately in fresh processes. Prints the medians of
# the time to the first frame and of the peak memory, and each file's cost
# over no file.
# Usage: settings_cost.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-9}
bin=$build/bench/startup_memory
cd "$(dirname "$0")/.."
repo=$(pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}

# make_file NAME: a folder with the game's content and, from standard input,
# its imgui.ini (none for "no_file").
make_file() {
  mkdir -p "$scratch/$1"
  ln -s "$repo/content" "$scratch/$1/content"
  if [[ $1 == no_file ]]; then cat >/dev/null; else cat >"$scratch/$1/imgui.ini"; fi
  [[ ! -e "$scratch/$1/imgui.ini" || $(stat -c %s "$scratch/$1/imgui.ini") -le 1048576 ]] ||
    { echo "settings_cost: $1 is larger than the read limit" >&2; exit 1; }
}
: | make_file no_file
head -c 1048576 /dev/urandom | make_file random_bytes
seq 40000 | awk '{ printf "[Window][w%d]\nPos=1,1\n", $1 }' | make_file windows_40000
seq 40000 | awk '{ printf "[Window][Failure]\nPos=%d,9\n", $1 % 9 }' | make_file failure_40000
seq 34000 | awk '{ printf "[Table][0x%08X,100000000]\n", $1 }' | make_file tables_34000
{ printf '[Window][Failure]\nPos='; head -c 1048000 /dev/zero | tr '\0' 9; } | make_file long_line
head -c 1048576 /dev/zero | make_file nul_bytes
# make_crowd NAME FORMAT: a folder with the game's content, no imgui.ini and
# 100,000 empty files named by FORMAT (a printf format of one number). As
# root they are given to another user (nobody), as in a folder several users
# share: then the game removes none of them and every run sees them all;
# otherwise the game removes the leftover-named ones it looks at, a few
# hundred a start.
make_crowd() {
  : | make_file "$1"
  seq 100000 | awk -v f="$2" '{ printf f "\n", $1 }' >"$scratch/$1.names"
  (cd "$scratch/$1" && xargs touch <"$scratch/$1.names")
  if [[ $(id -u) -eq 0 ]]; then (cd "$scratch/$1" && xargs chown 65534:65534 <"$scratch/$1.names"); fi
}
make_crowd files_100000 'file%06d'
make_crowd leftovers_100000 '.imgui.ini.%06d'
names=(no_file random_bytes windows_40000 failure_40000 tables_34000 long_line nul_bytes
  files_100000 leftovers_100000)

declare -A first peak
for ((i = 0; i < runs; i++)); do
  for name in "${names[@]}"; do
    read -r _ ms _ kb < <(cd "$scratch/$name" && "$bin" game 2)
    first[$name]+="$ms "
    peak[$name]+="$kb "
  done
done
source bench/median.sh
base_ms=$(median <<<"${first[no_file]}") base_kb=$(median <<<"${peak[no_file]}")
printf '%-32s %16s %10s %16s %10s\n' "imgui.ini (median of $runs runs)" "first frame ms" "vs none" \
  "peak memory kB" "vs none"
worst_ms=0 worst_kb=0 crowd_ms=0
for name in "${names[@]}"; do
  ms=$(median <<<"${first[$name]}") kb=$(median <<<"${peak[$name]}")
  dms=$(awk -v a="$ms" -v b="$base_ms" 'BEGIN { printf "%+.1f", a - b }')
  dkb=$((kb - base_kb))
  printf '%-32s %16.1f %10s %16d %+10d\n' "$name" "$ms" "$dms" "$kb" "$dkb"
  if [[ $name == *_100000 ]]; then
    crowd_ms=$(awk -v a="$dms" -v b="$crowd_ms" 'BEGIN { print (a > b) ? a : b }')
  else
    worst_ms=$(awk -v a="$dms" -v b="$worst_ms" 'BEGIN { print (a > b) ? a : b }')
  fi
  [[ $dkb -le $worst_kb ]] || worst_kb=$dkb
done
# For bench/run.sh's summary table: figure|baseline|ratio|goal|met.
met() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g) ? "yes" : "no" }'; }
echo "SUMMARY|first frame, worst settings file (ms more)|no settings file|$(awk -v w="$worst_ms" 'BEGIN { printf "%+.1f", w }')|<= +200|$(met "$worst_ms" 200)"
echo "SUMMARY|first frame, 100,000 files in the folder (ms more)|no settings file|$(awk -v w="$crowd_ms" 'BEGIN { printf "%+.1f", w }')|<= +500|$(met "$crowd_ms" 500)"
echo "SUMMARY|peak memory, worst settings file (kB more)|no settings file|$(printf "%+d" "$worst_kb")|<= +10000|$(met "$worst_kb" 10000)"
