#!/usr/bin/env bash
# make package outside git: the same source as build_twice.sh's first clone,
# exported with `git archive` (no .git, and git kept from finding the
# repository around the build folder), gives a package with the same bytes as
# that clone's. Both take their time stamp from the changelog.
# Usage: export_build.sh SOURCE_DIR WORK_DIR PACKAGE_FILE_NAME
# (WORK_DIR is build_twice.sh's, which holds first.deb, the commit and the
# uncommitted changes it built.)
set -euo pipefail
source_dir=$1 work=$2 deb_name=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
exports=$work/exports
export_dir=$exports/tarn-source
rm -rf "$exports"
mkdir -p "$exports"
export GIT_CEILING_DIRECTORIES=$exports
git -C "$source_dir" archive --format=tar --prefix=tarn-source/ "$(cat "$work/head")" | tar -x -C "$exports"
# Outside a repository git apply works as patch does.
[[ ! -s $work/uncommitted.diff ]] || (cd "$export_dir" && git apply "$work/uncommitted.diff")
[[ ! -e $export_dir/.git ]] || fail "the export has a .git"

if ! (cd "$export_dir" && env -u SOURCE_DATE_EPOCH TZ=Europe/Berlin make package) >"$work/export.log" 2>&1; then
  tail -n 40 "$work/export.log"
  fail "make package failed in the export (log: $work/export.log)"
fi
! grep -q "not a git repository" "$work/export.log" || fail "make package still asked git: $(grep "not a git" "$work/export.log")"
exported=$(sha256sum <"$export_dir/build-pkg/$deb_name" | cut -d' ' -f1)
cloned=$(sha256sum <"$work/first.deb" | cut -d' ' -f1)
echo "from the export: $exported"
echo "from a clone:    $cloned"
[[ $exported == "$cloned" ]] || fail "the package built from the export differs from the clone's"
