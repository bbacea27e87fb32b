#!/usr/bin/env bash
# The build that make run starts the game from (make game) configures without
# the test toolchain and builds the game and what it links, and nothing else:
# run here into a scratch build folder, it leaves no program but the game and
# the build-time tool that embeds its icon, and the configuration looked for
# none of the test, benchmark or fuzzing tools.
# Usage: game_build.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
build=$scratch/build
if ! make -C "$source_dir" game BUILD="$build" JOBS=2 >"$scratch/log" 2>&1; then
  tail -n 40 "$scratch/log"
  fail "make game failed"
fi
# zlib is not in the list: libpng, which the game decodes its artwork with,
# finds it too.
! grep -Ei "gtest|benchmark|clang|X11" "$scratch/log" ||
  fail "configuring the game looked for test tools"
for folder in tests bench; do
  [[ ! -e $build/$folder ]] || fail "make game configured $folder/"
done
# Every executable file the build made, outside CMake's own probes.
programs=$(cd "$build" && find . -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print | sort | paste -sd ' ')
[[ $programs == "./game/tarn ./tools/embed_icon/tarn_embed_icon" ]] || fail "make game built: $programs"
echo "make game built only: $programs"
