#!/usr/bin/env bash
# Installs the Debian 12 packages that tarn needs. Runs apt-get only when
# something is missing; uses sudo when not root.
# Usage: install-deps.sh [game|all|web|web-test]
#   game  what building and running the game need (make run)
#   all   that and what the tests, benchmarks, fuzzer, artwork generator and
#         Debian package add (the default)
#   web   what the web build adds to the game's (make web): emscripten, and
#         dpkg-dev for apt's source download
#   web-test  that and Debian's chromium, for the page's test (make test-web)
set -euo pipefail

game_packages=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-image-dev libpng-dev libimgui-dev
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libgl1-mesa-dri libx11-dev zlib1g-dev time openbox wmctrl faketime
  clang libclang-rt-14-dev pulseaudio pulseaudio-utils
  git dpkg-dev lintian desktop-file-utils appstream man-db groff-base
)
web_packages=(emscripten dpkg-dev python3)
web_test_packages=(chromium)

case "${1:-all}" in
  game) packages=("${game_packages[@]}") ;;
  all) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${game_packages[@]}" "${web_packages[@]}") ;;
  web-test) packages=("${game_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}") ;;
  *)
    echo "usage: $0 [game|all|web|web-test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
