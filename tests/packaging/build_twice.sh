#!/usr/bin/env bash
# Builds the Debian package twice with `make package`, in two clones of this
# repository in different folders, one after the other, the second under
# another umask, time zone and locale, and keeps both packages for the tests
# that compare, lint and inspect them: WORK_DIR/first.deb and second.deb,
# and the commit and uncommitted changes built (WORK_DIR/head and
# uncommitted.diff) for the build from an export.
# Both clones are of the repository as it is now: its HEAD commit plus any
# uncommitted changes to tracked files, so that a run before a commit tests
# what is about to be committed (files not yet added to git are missing, as
# they would be from a fresh clone).
# Usage: build_twice.sh SOURCE_DIR WORK_DIR PACKAGE_FILE_NAME
set -euo pipefail
source_dir=$1 work=$2 deb_name=$3
rm -rf "$work"
mkdir -p "$work"
head=$(git -C "$source_dir" rev-parse HEAD)
echo "$head" >"$work/head"
git -C "$source_dir" diff --binary "$head" >"$work/uncommitted.diff"

clone() {
  local dir=$1
  git clone --quiet "$source_dir" "$dir"
  git -C "$dir" checkout --quiet --detach "$head"
  [[ ! -s $work/uncommitted.diff ]] || git -C "$dir" apply "$work/uncommitted.diff"
}

# build DIR OUTPUT [VAR=VALUE...]: `make package` in the clone, with the
# time stamp left for it to take from the changelog.
build() {
  local dir=$1 output=$2
  shift 2
  if ! (cd "$dir" && env -u SOURCE_DATE_EPOCH "$@" make package) >"$output.log" 2>&1; then
    tail -n 40 "$output.log"
    echo "FAIL: make package failed in $dir (log: $output.log)" >&2
    exit 1
  fi
  [[ -f $dir/build-pkg/$deb_name ]] || { echo "FAIL: make package made no $deb_name" >&2; exit 1; }
  cp "$dir/build-pkg/$deb_name" "$output"
}

clone "$work/one"
build "$work/one" "$work/first.deb" TZ=UTC LC_ALL=C.UTF-8
clone "$work/clones/the-second-clone"
(
  umask 0002
  build "$work/clones/the-second-clone" "$work/second.deb" TZ=Pacific/Auckland LC_ALL=C
)
echo "built $deb_name in $work/one and $work/clones/the-second-clone"
