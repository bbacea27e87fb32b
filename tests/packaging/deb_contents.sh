#!/usr/bin/env bash
# What the Debian package holds: its version and the libraries it depends on
# (from dpkg-shlibdeps, so that apt brings SDL2 and libpng), Debian's
# games layout with every file owned by root, the docs, and a launcher that
# works wherever the package is unpacked: started from the unpacked tree, the
# game finds its images there.
# Usage: deb_contents.sh PACKAGE.deb VERSION
set -euo pipefail
deb=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dpkg-deb -I "$deb"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16; do
  grep -Eq "(^|, )$library( |,|\$)" <<<"$depends" || fail "no dependency on $library: $depends"
done

dpkg-deb -c "$deb" | tee "$scratch/listing"
expected=(
  ./usr/games/tarn
  ./usr/lib/games/tarn/tarn
  ./usr/share/games/tarn/content/pcb.png
  ./usr/share/games/tarn/content/ui.png
  ./usr/share/games/tarn/content/hugefont.png
  ./usr/share/applications/tarn.desktop
  ./usr/share/metainfo/tarn.metainfo.xml
  ./usr/share/man/man6/tarn.6.gz
  ./usr/share/doc/tarn/copyright
  ./usr/share/doc/tarn/changelog.gz
  ./usr/share/doc/tarn/README.md.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/tarn.png")
done
for path in "${expected[@]}"; do
  grep -q " $path\$" "$scratch/listing" || fail "the package has no $path"
done
# Columns: mode, owner/group, size, date, time, path.
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$scratch/listing" ||
  fail "files not owned by root"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
grep -qx 'Exec=/usr/games/tarn' "$root/usr/share/applications/tarn.desktop" ||
  fail "the desktop entry does not run /usr/games/tarn"
head -n 1 "$root/usr/share/doc/tarn/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -qx 'License: Expat' "$root/usr/share/doc/tarn/copyright" || fail "the copyright file names no Expat (MIT) licence"

# The unpacked launcher, headless: the game runs until stopped (timeout's
# status 124), loads every image from the unpacked tree, and the player's
# folder links there.
home=$scratch/home
mkdir "$home"
status=0
(cd "$scratch" && env -u XDG_STATE_HOME HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 3 "$root/usr/games/tarn") >"$scratch/log" 2>&1 || status=$?
cat "$scratch/log"
[[ $status -eq 124 ]] || fail "the unpacked game ended with status $status instead of running"
! grep -q "Unable to load" "$scratch/log" || fail "the unpacked game could not load its images"
[[ $(readlink "$home/.local/state/tarn/content") == "$(cd "$root/usr/share/games/tarn/content" && pwd -P)" ]] ||
  fail "the player's folder does not link to the unpacked images"
echo "package $deb: version $version, SDL2 and libpng dependencies, games layout, root-owned, docs; runs unpacked"
