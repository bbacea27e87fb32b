#!/usr/bin/env bash
# The artwork generator, run now, writes exactly the committed images, byte
# for byte, and no others: its output is deterministic, and no drawing was
# changed without regenerating (scripts/make-art.sh), nor an image edited by
# hand.
# Usage: regenerate.sh TARN_ART_BINARY REPO_ROOT
set -euo pipefail
tarn_art=$1 repo=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/content" "$out/packaging/icons"
"$tarn_art" "$out/content" "$out/packaging/icons"
status=0
for folder in content packaging/icons; do
  diff -r "$repo/$folder" "$out/$folder" || status=1
done
[[ $status -eq 0 ]] || { echo "FAIL: the committed images are not what the generator draws" >&2; exit 1; }
echo "content/ and packaging/icons/ regenerate byte for byte"
