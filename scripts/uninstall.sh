#!/usr/bin/env bash
# Removes a source install of tarn (cmake --install) from its prefix: every
# file the install wrote and tarn's own folders, as listed by the install in
# the installed tree (share/tarn/installed-files, or share/games/tarn/ in the
# games layout; see packaging/install_manifest.cmake). Shared folders such as
# bin/ or share/icons/ stay. The player's own folder,
# ${XDG_STATE_HOME:-~/.local/state}/tarn, is not part of the install and
# stays too.
# Usage: uninstall.sh PREFIX   (with DESTDIR staging: uninstall.sh DESTDIR/PREFIX)
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
prefix=${1%/}
lists=()
for candidate in "$prefix/share/tarn/installed-files" "$prefix/share/games/tarn/installed-files"; do
  [[ -f $candidate ]] && lists+=("$candidate")
done
if [[ ${#lists[@]} -eq 0 ]]; then
  echo "uninstall.sh: no install of tarn in $1 (no share/tarn/installed-files or share/games/tarn/installed-files)" >&2
  exit 1
fi

# Every line is checked before anything is removed: only paths inside the
# prefix, so a damaged list cannot reach outside it.
entries=()
for list in "${lists[@]}"; do
  while IFS= read -r entry || [[ -n $entry ]]; do
    [[ -n $entry ]] || continue
    if [[ $entry == /* || /$entry/ == */../* || /$entry/ == */./* ]]; then
      echo "uninstall.sh: $list names '$entry', which is not a path inside the prefix; nothing removed" >&2
      exit 1
    fi
    entries+=("$entry")
  done <"$list"
done

# The files first, then the folders, which the list gives deepest first. A
# folder that still holds something after that holds something of the
# player's own, and is left.
for entry in "${entries[@]}"; do
  [[ $entry == */ ]] || rm -f -- "$prefix/$entry"
done
for entry in "${entries[@]}"; do
  [[ $entry == */ && -d $prefix/$entry ]] || continue
  if ! rmdir -- "$prefix/$entry" 2>/dev/null; then
    echo "uninstall.sh: left $prefix/$entry, which holds files the install did not put there" >&2
  fi
done
echo "removed tarn from ${prefix:-/}"
