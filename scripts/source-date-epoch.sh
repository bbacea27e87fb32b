#!/usr/bin/env bash
# Prints the time stamp that make package gives every file of the package:
# SOURCE_DATE_EPOCH when it is set, else the date of the last entry of
# packaging/changelog, in seconds since 1970, as dpkg-buildpackage takes it.
# The changelog travels with the source, so a clone and an export without git
# of the same source give the same package. Stops with one line when there is
# neither.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
changelog=$root/packaging/changelog

if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
  [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
    { echo "make package: SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', not a number of seconds" >&2; exit 1; }
  echo "$SOURCE_DATE_EPOCH"
  exit 0
fi
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp 2>/dev/null) || epoch=""
[[ $epoch =~ ^[0-9]+$ ]] ||
  { echo "make package: no SOURCE_DATE_EPOCH and no dated entry in $changelog to take the time stamp from" >&2; exit 1; }
echo "$epoch"
