#!/usr/bin/env bash
# Builds the libraries that the web build links (zlib, libpng, SDL2 and the
# Dear ImGui sources) for WebAssembly with Debian's emscripten, from Debian's
# own source packages of the versions this machine's desktop build uses.
#
# The sources come through apt's own source download, with a private apt
# configuration inside the build folder whose source entries are derived from
# the Debian archive the system is configured with; the system's own apt
# configuration is never changed. What is built is kept in a cache outside the
# clone, under a key made of the versions, the compiler and this script, so a
# second build is quick.
#
# Usage: web-deps.sh WORK_FOLDER
# Prints the folder holding include/, lib/ and src/imgui on its last line.
set -euo pipefail

work=$(realpath -m "${1:?usage: web-deps.sh WORK_FOLDER}")
mkdir -p "$work"

# The source package and version behind each development package the desktop
# build uses.
dev_packages=(zlib1g-dev libpng-dev libsdl2-dev libimgui-dev)
declare -A source_version=()
for package in "${dev_packages[@]}"; do
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package" 2>/dev/null) || {
    echo "web-deps: $package is not installed (scripts/install-deps.sh web installs it)" >&2
    exit 1
  }
  source_version[${line%% *}]=${line#* }
done

emcc_version=$(emcc --version 2>/dev/null) || {
  echo "web-deps: emcc not found (scripts/install-deps.sh web installs emscripten)" >&2
  exit 1
}
emcc_version=${emcc_version%%$'\n'*}
key=$( { for name in "${!source_version[@]}"; do echo "$name ${source_version[$name]}"; done | sort
         echo "$emcc_version"; cat "$0"; } | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarn-web/$key
if [[ -f "$cache/done" ]]; then
  echo "$cache"
  exit 0
fi

# --- Sources -----------------------------------------------------------------

apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
rm -f "$apt_dir/sources.list.d/"*
: > "$apt_dir/sources.list"

# Every Debian entry the system has, as a source entry: one-line entries from
# sources.list and *.list, deb822 stanzas from *.sources. Other archives (a
# vendor's repository) are left out: they hold no Debian sources.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$file" ]] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*debian.*)$/deb-src \1/p' "$file" >> "$apt_dir/sources.list"
done
for file in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$file" ]] || continue
  awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
      sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" \
    > "$apt_dir/sources.list.d/$(basename "$file")"
done

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" -qq update

src_dir=$work/src
mkdir -p "$src_dir"
declare -A tree=()
for name in "${!source_version[@]}"; do
  # The installed revision first; a security update may have replaced it in
  # the archive (or a mirror may lack a file of it), so then the other
  # revisions of the same upstream version, newest first.
  installed=${source_version[$name]}
  candidates=("$installed")
  while read -r v; do
    [[ ${v%-*} == "${installed%-*}" && $v != "$installed" ]] && candidates+=("$v")
  done < <(apt-cache "${apt_options[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -Vr)
  folder=
  for version in "${candidates[@]}"; do
    if [[ -d "$src_dir/$name-$version" ]]; then
      folder=$src_dir/$name-$version
      break
    fi
    rm -rf "$src_dir/download-$name" && mkdir -p "$src_dir/download-$name"
    if (cd "$src_dir/download-$name" &&
        apt-get "${apt_options[@]}" -qq source "$name=$version" >/dev/null 2>&1); then
      [[ $version == "$installed" ]] ||
        echo "web-deps: $name $installed could not be fetched; took $version" >&2
      extracted=$(find "$src_dir/download-$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)
      folder=$src_dir/$name-$version
      mv "$extracted" "$folder"
      rm -rf "$src_dir/download-$name"
      break
    fi
  done
  if [[ -z "$folder" ]]; then
    echo "web-deps: no source of $name ${installed%-*} could be fetched from the archive" >&2
    exit 1
  fi
  tree[$name]=$folder
done

# --- Build -------------------------------------------------------------------

stage=$work/prefix
rm -rf "$stage"
mkdir -p "$stage/include" "$stage/lib" "$stage/src/imgui/backends"
# Each library is compiled file by file with its own ready-made
# configuration for emscripten (zlib's and libpng's defaults, SDL's
# SDL_config_emscripten.h, which its SDL_config.h picks under emscripten), as
# emscripten's own ports of them are: their configure scripts would run
# hundreds of probes through emcc, each a compiler start.
compile_archive() {  # archive source_folder cflags... -- files...
  local archive=$1 folder=$2
  shift 2
  local cflags=()
  while [[ $1 != -- ]]; do cflags+=("$1"); shift; done
  shift
  local objdir=$work/obj/$(basename "$archive" .a)
  rm -rf "$objdir" && mkdir -p "$objdir"
  printf '%s\n' "$@" |
    xargs -P "$(nproc)" -I{} sh -c 'o="$1/$(echo "$2" | tr / _).o"; shift 2
      exec emcc "$@" -c "$0" -o "$o"' "$folder/{}" "$objdir" "{}" -O2 -w "${cflags[@]}"
  emar rcs "$archive" "$objdir"/*.o
}

zlib=${tree[zlib]}
compile_archive "$stage/lib/libz.a" "$zlib" -DHAVE_UNISTD_H -- \
  adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
  infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
cp "$zlib/zlib.h" "$zlib/zconf.h" "$stage/include/"

png=${tree[libpng1.6]}
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
compile_archive "$stage/lib/libpng.a" "$png" -I"$stage/include" -- \
  png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
  pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$stage/include/"

# SDL2: its common code and the back ends a page has (emscripten's video,
# audio, joystick, power, locale and files; the dummy and disk drivers; the
# GLES2 renderer), without threads, so the page needs no special server
# headers. Files of back ends that the configuration leaves out compile to
# nothing.
sdl=${tree[libsdl2]}
sdl_folders=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
             filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten
             joystick/virtual libm loadso/dlopen locale locale/emscripten main/dummy misc
             misc/emscripten power power/emscripten render render/opengles2 render/software
             sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
             video/emscripten video/dummy video/yuv2rgb)
sdl_files=()
for folder in "${sdl_folders[@]}"; do
  for file in "$sdl/src/$folder"/*.c; do
    file=${file#"$sdl/src/"}
    sdl_files+=("${file#./}")
  done
done
compile_archive "$stage/lib/libSDL2.a" "$sdl/src" -I"$sdl/include" -- "${sdl_files[@]}"
mkdir -p "$stage/include/SDL2"
cp "$sdl"/include/*.h "$stage/include/SDL2/"

# Dear ImGui is compiled with the game (its sources and the two back ends the
# game uses), like the desktop's back ends.
imgui=${tree[imgui]}
cp "$imgui"/imgui*.cpp "$imgui"/im*.h "$stage/src/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.* "$imgui"/backends/imgui_impl_sdlrenderer.* \
  "$stage/src/imgui/backends/"

mkdir -p "$(dirname "$cache")"
rm -rf "$cache"
cp -a "$stage" "$cache"
touch "$cache/done"
echo "$cache"
