#!/usr/bin/env bash
# A source install is removed by scripts/uninstall.sh from the list it keeps
# in its own prefix: install to a prefix, then stage another install under
# DESTDIR (which rewrites the build folder's install_manifest.txt), uninstall
# the first. Nothing of tarn is left in the first prefix but the shared
# folders, a file of the player's own in tarn's data folder stays with its
# folder, and the staged tree is untouched.
# Usage: source_uninstall.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# tree DIR: every file and folder under DIR, with its size.
tree() { (cd "$1" && find . -printf '%p %s %y\n' | sort); }

first=$scratch/first
cmake --install "$build" --prefix "$first" >/dev/null
staged=$scratch/staged
DESTDIR=$staged cmake --install "$build" --prefix /opt/tarn-elsewhere >/dev/null
tree "$staged" >"$scratch/staged.before"
[[ -f $first/share/tarn/installed-files && -f $staged/opt/tarn-elsewhere/share/tarn/installed-files ]] ||
  fail "an install kept no list of its files"

bash "$source_dir/scripts/uninstall.sh" "$first"
left=$(cd "$first" && find . -path '*tarn*')
[[ -z $left ]] || fail "left in the uninstalled prefix: $left"
leftfiles=$(find "$first" -type f)
[[ -z $leftfiles ]] || fail "files left in the uninstalled prefix: $leftfiles"
tree "$staged" | cmp -s - "$scratch/staged.before" || fail "the staged install changed"
echo "uninstalled from $first, nothing of tarn left; the staged install untouched"

# A file the player put in tarn's data folder keeps that folder; the rest
# goes, and the script says what it left.
second=$scratch/second
cmake --install "$build" --prefix "$second" >/dev/null
echo mine >"$second/share/tarn/notes.txt"
message=$(bash "$source_dir/scripts/uninstall.sh" "$second" 2>&1)
[[ -f $second/share/tarn/notes.txt ]] || fail "the player's file was removed"
grep -q "left $second/share/tarn/" <<<"$message" || fail "the script did not say it left share/tarn: $message"
[[ $(cd "$second" && find . -path '*tarn*' | sort | paste -sd ' ') == "./share/tarn ./share/tarn/notes.txt" ]] ||
  fail "more than the player's file left: $(cd "$second" && find . -path '*tarn*')"
echo "a file of the player's own and its folder stay"

# A prefix without an install, and a list naming a path outside its prefix,
# remove nothing.
status=0
bash "$source_dir/scripts/uninstall.sh" "$scratch/nothing" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "uninstalling from an empty prefix gave status $status"
third=$scratch/third
cmake --install "$build" --prefix "$third" >/dev/null
echo "../first-victim" >>"$third/share/tarn/installed-files"
touch "$scratch/first-victim"
tree "$third" >"$scratch/third.before"
status=0
bash "$source_dir/scripts/uninstall.sh" "$third" 2>/dev/null || status=$?
[[ $status -eq 1 && -f $scratch/first-victim ]] || fail "a list naming ../first-victim was followed (status $status)"
tree "$third" | cmp -s - "$scratch/third.before" || fail "a refused list still removed files"
echo "no install, or a list reaching outside the prefix: nothing removed, status 1"
