#!/usr/bin/env bash
# Builds the libraries of the browser build with emcc from Debian's source packages, at the versions
# the desktop build links, into a cache folder (TESSELLE_WEB_CACHE, default ~/.cache/tesselle-web).
# Prints the install prefix on its last line. A prefix is rebuilt only when a version, emcc or this
# script changes; the system's apt set-up is untouched (a private apt configuration holds the
# deb-src entries).
set -euo pipefail
cd "$(dirname "$0")/.."

CACHE=${TESSELLE_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-$PWD/build-web}/.cache}/tesselle-web}
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs acorn from here

# Binary package whose source package (and version) is built.
BINARIES=(nlohmann-json3-dev libstb-dev libdeflate-dev libfreetype-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev)

sources=()
for b in "${BINARIES[@]}"; do
  sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$b")")
done
# The libraries are built for size: what a phone feels of them is the download. The game's frame
# goes through its own drawing code and WebGL, not through these (FreeType draws a label once, then
# its texture is kept), so size costs no frame time there.
OPT=${TESSELLE_WEB_LIB_OPT:--Oz}
key=$( (emcc --version | sed -n 1p; printf '%s\n' "${sources[@]}" "$OPT"; cat "$0") | sha256sum | cut -c1-16)
PREFIX="$CACHE/prefix-$key"

mkdir -p "$CACHE"
exec 9>"$CACHE/lock"
flock 9  # another build of the same cache waits here
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

# Private apt configuration: the system's Debian entries as deb-src.
APT="$CACHE/apt"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial"
rm -f "$APT"/sources.list.d/*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$APT/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] && sed -n 's/^deb /deb-src /p' "$f" >> "$APT/sources.list.d/system.list"
done
# As root apt would hand the downloads to its own user, who cannot write into this cache.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "${sandbox[@]}" "$@"
}
apt_private update >/dev/null

SRC="$CACHE/src"
rm -rf "$SRC" "$CACHE/build" "$CACHE"/prefix-*
mkdir -p "$SRC"
(cd "$SRC" && apt_private source "${sources[@]}" >/dev/null)
src_dir() {  # the unpacked folder of a source package: <name>-<upstream version>
  local entry version
  for entry in "${sources[@]}"; do
    [ "${entry%%=*}" = "$1" ] || continue
    version=${entry#*=}
    version=${version#*:}
    echo "$SRC/$1-${version%-*}"
  done
}

build() {  # build NAME SOURCE_DIR cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "web-libs: building $name" >&2
  emcmake cmake -S "$dir" -B "$CACHE/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$OPT -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$OPT -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$CACHE/build-$name.log" 2>&1 \
    && cmake --build "$CACHE/build/$name" -j "$JOBS" >>"$CACHE/build-$name.log" 2>&1 \
    && cmake --install "$CACHE/build/$name" >>"$CACHE/build-$name.log" 2>&1 \
    || { tail -30 "$CACHE/build-$name.log" >&2; echo "web-libs: $name failed (log: $CACHE/build-$name.log)" >&2; exit 1; }
}

build nlohmann_json "$(src_dir nlohmann-json3)" -DJSON_BuildTests=OFF
# Only the modules a TrueType font drawn anti-aliased needs: the others (CFF, Type 1, CID, PFR, the
# bitmap formats, SDF) would be a third of FreeType's code in the download.
cat > "$(src_dir freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# No joysticks, haptics or sensors: the game is played by touch, mouse and keys. No software
# renderer (the page draws with WebGL, and a browser without it has no game either way), no YUV
# video formats, no run-length colour keys and none of the specialised blitters: the game draws
# with its own code and WebGL, and a surface conversion SDL might still make takes its one generic
# blitter. About a fifth of SDL's code, which nothing calls.
build SDL2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF \
  -DCMAKE_C_FLAGS="-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_N=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_BLIT_AUTO=0"
# stb's PNG codec is two headers: installed as they are.
mkdir -p "$PREFIX/include/stb"
cp "$(src_dir libstb)/stb_image.h" "$(src_dir libstb)/stb_image_write.h" "$PREFIX/include/stb/"
# libdeflate has no CMake build at this version: its library sources, compiled as they are.
echo "web-libs: building libdeflate" >&2
mkdir -p "$CACHE/build/libdeflate" "$PREFIX/lib"
(cd "$CACHE/build/libdeflate" && emcc -O2 -I"$(src_dir libdeflate)" -c "$(src_dir libdeflate)"/lib/*.c \
  && emar rcs "$PREFIX/lib/libdeflate.a" ./*.o) >"$CACHE/build-libdeflate.log" 2>&1 \
  || { tail -30 "$CACHE/build-libdeflate.log" >&2; echo "web-libs: libdeflate failed" >&2; exit 1; }
cp "$(src_dir libdeflate)/libdeflate.h" "$PREFIX/include/"
# Only what the game loads besides pictures: TrueType fonts; WAV sounds, and Ogg Vorbis through the
# stb_vorbis decoder that SDL2_mixer's source carries (the page's sounds are Ogg).
build SDL2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build SDL2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

rm -rf "$SRC" "$CACHE/build"
touch "$PREFIX/.complete"
echo "$PREFIX"
