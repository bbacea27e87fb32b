#!/bin/bash
# Regenerates the game's artwork (content/pcb.png, ui.png and hugefont.png)
# and the desktop icon in every size (packaging/icons/tarn-<size>.png) from
# the generator in tools/. Run from anywhere; the build goes to build-tools/
# (or $TARN_ART_BUILD). The output is deterministic: running this twice gives
# byte-identical files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARN_ART_BUILD:-$root/build-tools}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DTARN_BUILD_TOOLS=ON -DTARN_BUILD_TESTS=OFF -DTARN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tarn_art -j "$(nproc)"
"$build/tools/tarn_art" "$root/content" "$root/packaging/icons"
echo "wrote $root/content/{pcb,ui,hugefont}.png and $root/packaging/icons/tarn-*.png"
