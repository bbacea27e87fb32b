#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed game under Xvfb
# the way a desktop does: the entry's Exec= command in its Path= folder.
# Usage: installed_game.sh BUILD_DIR CLOSE_WINDOW_BINARY ARTIFACT_DIR
source "$(dirname "$0")/xvfb_lib.sh"
build=$1 close_window=$2 artifacts=$3
mkdir -p "$artifacts"
prefix=$(mktemp -d)
trap 'cleanup_e2e; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/tarn.desktop"
[[ -f "$entry" ]] || fail "no desktop entry at $entry"
command=$(sed -n 's/^Exec=//p' "$entry")
workdir=$(sed -n 's/^Path=//p' "$entry")
[[ -x "$command" ]] || fail "Exec= is not an executable: $command"
for image in pcb.png ui.png hugefont.png; do
  [[ -f "$workdir/content/$image" ]] || fail "content/$image is not installed under $workdir"
done
[[ -f "$prefix/share/icons/hicolor/128x128/apps/tarn.png" ]] || fail "no icon installed"

start_xvfb
start_tarn "$command" "$workdir" "$artifacts/installed_game.log"
sleep 1
screenshot "$artifacts/installed_game.png"
"$close_window" "$TARN_WINDOW"
wait_tarn_exit 5
[[ $TARN_STATUS -eq 0 ]] || fail "installed game exited with status $TARN_STATUS"
if grep -q "Unable to load" "$artifacts/installed_game.log"; then
  cat "$artifacts/installed_game.log"
  fail "the installed game could not load its content"
fi
echo "installed game started from its desktop entry and closed with status 0"
