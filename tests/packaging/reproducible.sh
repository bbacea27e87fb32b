#!/usr/bin/env bash
# The two packages that build_twice.sh made from two clones are the same,
# byte for byte. When they are not, shows where they differ: with diffoscope
# when it is installed (Debian's package of that name; large, so nothing here
# installs it), else member by member and file by file.
# Usage: reproducible.sh FIRST.deb SECOND.deb
set -euo pipefail
first=$1 second=$2
if cmp "$first" "$second"; then
  echo "identical: $(sha256sum <"$first" | cut -d' ' -f1)"
  exit 0
fi
if command -v diffoscope >/dev/null; then
  diffoscope "$first" "$second" || true
else
  echo "(install diffoscope for a full account; member by member:)"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for side in first second; do
    mkdir -p "$scratch/$side/root"
    deb=$first
    [[ $side == second ]] && deb=$second
    (cd "$scratch/$side" && ar x "$deb" && ls -l --time-style=+%s >members)
    dpkg-deb -c "$deb" >"$scratch/$side/listing"
    dpkg-deb -x "$deb" "$scratch/$side/root"
  done
  diff "$scratch/first/members" "$scratch/second/members" || true
  for member in "$scratch"/first/*.tar.*; do
    cmp "$member" "$scratch/second/$(basename "$member")" || true
  done
  diff "$scratch/first/listing" "$scratch/second/listing" || true
  diff -r "$scratch/first/root" "$scratch/second/root" || true
fi
echo "FAIL: the two packages differ" >&2
exit 1
