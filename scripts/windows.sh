#!/usr/bin/env bash
# Cross-builds kobbel for 64-bit Windows with Debian's MinGW-w64 compilers, from the
# sources Debian builds its own packages from, and packs the release zip:
#
#   scripts/windows.sh [BUILD_DIR]          # default build-windows/
#
# Each library is fetched with `apt-get source` (apt checks the signed archive's hashes)
# and built once, static and cut down to what the game uses, into BUILD_DIR/deps/prefix;
# a library is built again only when its stamp is gone. Installs what is missing (the
# compilers, Wine, dpkg-dev) and adds a deb-src entry for Debian's own suite if there is
# none. KOBBEL_WINDOWS_LIBS_ONLY=1 stops after the libraries.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
deps=$build/deps
prefix=$deps/prefix
host=x86_64-w64-mingw32
jobs=${KOBBEL_JOBS:-2}
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# --- The tools ------------------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine
  dpkg-dev cmake pkg-config zip nasm icoutils fonts-motoya-l-maruberi libutfcpp-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
# apt-get source needs a deb-src line for the suite the machine runs.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if ! grep -rqsE "^(deb-src|Types:.*deb-src)" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding the deb-src entry /etc/apt/sources.list.d/kobbel-debian-src.sources ($suite)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" "$suite" | "${as_root[@]}" tee /etc/apt/sources.list.d/kobbel-debian-src.sources > /dev/null
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig
export PKG_CONFIG_PATH=
export CFLAGS="-O2" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
mkdir -p "$deps/src" "$deps/logs" "$prefix/lib/pkgconfig" "$prefix/include"

# Fetches Debian's source package $1 into deps/src/$1 (patched, as Debian builds it).
fetch() {
  local package=$1
  if [ ! -d "$deps/src/$package" ]; then
    local work=$deps/src/.fetch-$package
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get source -qq "$package" > /dev/null)
    local tree
    tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    mv "$tree" "$deps/src/$package"
    rm -rf "$work"
  fi
  echo "$deps/src/$package"
}

# Runs "$@" and says how long it took: wall time, and processor time (user+sys, which
# other builds running beside it do not change), with the load average before and after.
# The line goes to stdout and to deps/logs/times.txt.
timed() {
  local name=$1 load_before status=0 times=$deps/logs/.time wall user system
  shift
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  { TIMEFORMAT='%R %U %S' && time "$@" 2>&3; } 3>&2 2> "$times" || status=$?
  read -r wall user system < <(tail -n 1 "$times")
  printf '%-11s %6.0f s wall %6.0f s processor (load %s -> %s)\n' "$name" "$wall" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$load_before" "$(cut -d' ' -f1 /proc/loadavg)" |
    tee -a "$deps/logs/times.txt"
  return $status
}

# Runs "$@" for library $1 once: its log in deps/logs, its stamp in deps/prefix.
built() {
  local name=$1
  shift
  [ -f "$prefix/.built-$name" ] && return 0
  echo "Building $name for Windows (log: $deps/logs/$name.log)"
  if ! timed "$name" logged "$deps/logs/$name.log" "$@"; then
    tail -n 30 "$deps/logs/$name.log"
    echo "windows.sh: $name failed to build" >&2
    exit 1
  fi
  touch "$prefix/.built-$name"
}
# Runs "$@" in a subshell with all its output in file $1.
logged() {
  local log=$1
  shift
  ("$@") > "$log" 2>&1
}

configure_static() {
  ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static "$@"
}

build_ogg() {
  cd "$(fetch libogg)" && configure_static && make -j"$jobs" && make install
}
build_vorbis() {
  cd "$(fetch libvorbis)" && configure_static --disable-docs --disable-examples --disable-oggtest &&
    make -j"$jobs" -C lib && make -C lib install && make install-pkgconfigDATA &&
    make -C include install
}
build_png() {
  cd "$(fetch libpng1.6)" && configure_static --disable-tools --without-binconfigs &&
    make -j"$jobs" libpng16.la && make install-libLTLIBRARIES install-pkgincludeHEADERS \
    install-nodist_pkgincludeHEADERS install-pkgconfigDATA install-header-links install-library-links
}
build_freetype() {
  cd "$(fetch freetype)" && configure_static --with-zlib=yes --without-bzip2 --without-png \
    --without-harfbuzz --without-brotli && make -j"$jobs" && make install
}
build_harfbuzz() {
  # Shaping, as Debian's own SDL_ttf does it: the message font's glyphs spaced as on Linux.
  cd "$(fetch harfbuzz)" && rm -rf build && cmake -S . -B build \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DKOBBEL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF && cmake --build build -j"$jobs" &&
    cmake --install build &&
    printf 'prefix=%s\nName: harfbuzz\nDescription: harfbuzz\nVersion: %s\nRequires.private: freetype2\nLibs: -L${prefix}/lib -lharfbuzz\nCflags: -I${prefix}/include/harfbuzz\n' \
      "$prefix" "$(dpkg-parsechangelog -l debian/changelog -S Version | sed 's/-.*//')" \
      > "$prefix/lib/pkgconfig/harfbuzz.pc"
}
build_sdl2() {
  # Windows' own drivers only: Direct3D and software drawing, XInput and DirectInput pads.
  cd "$(fetch libsdl2)" && configure_static --disable-sensor --disable-power --disable-hidapi \
    --disable-haptic --disable-locale --disable-misc \
    --disable-video-vulkan --disable-video-opengl --disable-video-opengles --disable-render-d3d12 &&
    make -j"$jobs" && make install &&
    # The programs have their own main and choose their own subsystem: no SDL2main.
    sed -i -e 's/-lmingw32 -lSDL2main //; s/ -mwindows//; s/ -Dmain=SDL_main//' \
      "$prefix/lib/pkgconfig/sdl2.pc"
}
# A pkg-config file for a static SDL library, which its CMake build writes only when shared.
sdl_pc() {
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: 2\nRequires: sdl2\nRequires.private: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include/SDL2\n' \
    "$prefix" "$1" "$1" "$2" "$1" > "$prefix/lib/pkgconfig/$1.pc"
}
# SDL's own libraries: Debian's sources carry no configure script, so CMake builds them.
sdl_library() {
  rm -rf build && cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DKOBBEL_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF "$@" && cmake --build build -j"$jobs" && cmake --install build
}
build_sdl2_image() {
  cd "$(fetch libsdl2-image)" && sdl_library -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF && sdl_pc SDL2_image libpng16
}
build_sdl2_ttf() {
  cd "$(fetch libsdl2-ttf)" && sdl_library -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF && sdl_pc SDL2_ttf "freetype2 harfbuzz"
}
build_sdl2_mixer() {
  # The game hands the mixer raw samples only: no file formats.
  cd "$(fetch libsdl2-mixer)" && sdl_library -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVE=OFF && sdl_pc SDL2_mixer ""
}
build_json() {
  # Headers only, installed where the cross-build's CMake looks.
  cd "$(fetch nlohmann-json3)" && rm -rf build && cmake -S . -B build -DJSON_BuildTests=OFF \
    -DJSON_Install=ON -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" && cmake --install build
}
build_ffmpeg() {
  # The movie: an MPEG program stream of MPEG-1 video and MP2 sound, read from a file.
  cd "$(fetch ffmpeg)" && ./configure --prefix="$prefix" --target-os=mingw32 --arch=x86_64 \
    --cross-prefix=$host- --cc="$CC" --cxx="$CXX" --pkg-config=pkg-config \
    --enable-static --disable-shared --disable-programs --disable-doc --disable-debug \
    --disable-network --disable-autodetect --enable-w32threads --disable-everything \
    --disable-avdevice --disable-avfilter --disable-postproc \
    --enable-protocol=file --enable-demuxer=mpegps --enable-parser=mpegvideo,mpegaudio \
    --enable-decoder=mpeg1video,mp2,mp2float --enable-swscale --enable-swresample &&
    make -j"$jobs" && make install
}

libraries_start=$SECONDS
built json build_json
built ogg build_ogg
built vorbis build_vorbis
built png build_png
built freetype build_freetype
built harfbuzz build_harfbuzz
built sdl2 build_sdl2
built sdl2_image build_sdl2_image
built sdl2_ttf build_sdl2_ttf
built sdl2_mixer build_sdl2_mixer
built ffmpeg build_ffmpeg
echo "Libraries ready in $prefix ($((SECONDS - libraries_start)) s)"
[ "${KOBBEL_WINDOWS_LIBS_ONLY:-0}" = 1 ] && exit 0

# --- The game -----------------------------------------------------------------------------
# Its steps are joined by && since a function timed inside a condition runs without set -e.
build_game() {
  # The text tables and the code page 932 table are made on the host, from its glibc.
  local tools=$build/host
  "$root/tools/embed/host_tools.sh" "$tools" || return 1
  local launcher=()
  command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  (unset CFLAGS CPPFLAGS LDFLAGS CC CXX AR RANLIB &&
    cmake -S "$root" -B "$build/game" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
      -DKOBBEL_WINDOWS_PREFIX="$prefix" -DKOBBEL_HOST_TOOLS="$tools" -DCMAKE_BUILD_TYPE=Release \
      -DKOBBEL_TESTS=OFF -DKOBBEL_DEVELOPER_TOOLS=ON "${launcher[@]}" > /dev/null &&
    # The libraries come in through pkg-config's flags, which CMake does not watch: link anew.
    rm -f "$build/game/kobbel.exe" "$build/game/kobbel-trace.exe" &&
    cmake --build "$build/game" -j"$jobs" --target kobbel kobbel-trace) &&
    # Windows has no fontconfig: the message font lies beside the program, in the build
    # folder as in the zip, so the tests run the game as a player's unzipped folder does.
    cp /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf "$build/game/"
}
timed game build_game || { echo "windows.sh: the game failed to build" >&2; exit 1; }
echo "The game cross-built: $build/game"

# --- The release zip -----------------------------------------------------------------------
version=$(sed -n 's/^project(kobbel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=kobbel-$version-windows-x64
stage=$build/stage/$name
rm -rf "$build/stage" "$build/$name.zip"
mkdir -p "$stage/licences"
cp "$build/game/kobbel.exe" "$build/game/kobbel-movie.dll" "$stage/"
$host-strip "$stage/kobbel.exe" "$stage/kobbel-movie.dll"
cp -r "$root/content" "$stage/content"
cp "$build/game/MTLmr3m.ttf" "$stage/"
cp /usr/share/doc/fonts-motoya-l-maruberi/copyright "$stage/MTLmr3m-licence.txt"
cp "$root/LICENSE" "$stage/LICENSE.txt"
# Every library built in, each with the copyright file of the Debian source it came from.
libraries=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libogg libvorbis freetype harfbuzz
  libpng1.6 ffmpeg nlohmann-json3)
library_lines=
for package in "${libraries[@]}"; do
  cp "$deps/src/$package/debian/copyright" "$stage/licences/$package.txt"
  library_lines+=$(printf '    %-16s %s' "$package" "$(dpkg-parsechangelog -l "$deps/src/$package/debian/changelog" -S Version)")$'\n'
done
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licences/zlib.txt"
library_lines+=$(printf '    %-16s %s' zlib "$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)")$'\n'
# The compiler's runtime (libstdc++, libgcc, winpthreads, the C start-up code).
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
cat > "$stage/licences/README.txt" << NOTE
kobbel $version for Windows is built with these libraries, from Debian's sources:
SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, libogg, libvorbis, FreeType, HarfBuzz, libpng, zlib,
nlohmann-json and FFmpeg (libavformat, libavcodec, libswscale, libswresample, libavutil; LGPL 2.1 or later,
built without GPL parts), with GCC's and MinGW-w64's runtime. Each file here is the
copyright file of the Debian source package it was built from.
NOTE
# The player's README: plain text with Windows' line ends, the versions filled in.
ffmpeg_version=$(dpkg-parsechangelog -l "$deps/src/ffmpeg/debian/changelog" -S Version)
VERSION=$version SUITE=$suite LIBRARIES=$library_lines FFMPEG_VERSION=${ffmpeg_version#*:} \
  FFMPEG_UPSTREAM=$(sed 's/^[0-9]*://; s/-[^-]*$//' <<< "$ffmpeg_version") python3 -c '
import os, sys
text = sys.stdin.read()
for key in ("VERSION", "SUITE", "LIBRARIES", "FFMPEG_VERSION", "FFMPEG_UPSTREAM"):
    text = text.replace("@" + key + "@", os.environ[key].rstrip("\n"))
sys.stdout.buffer.write(text.replace("\n", "\r\n").encode())' \
  < "$root/dist/windows/README.txt.in" > "$stage/README.txt"
for text in "$stage/LICENSE.txt" "$stage/MTLmr3m-licence.txt" "$stage"/licences/*.txt; do
  sed -i 's/\r*$/\r/' "$text"
done
# The same files give the same zip: fixed times, sorted names, UTF-8 names flagged.
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2> /dev/null || echo 0)}
python3 "$root/scripts/pack_zip.py" "$build/$name.zip" "$stage" "$stamp"
# What the README lists: each part's bytes and files.
for part in kobbel.exe kobbel-movie.dll content MTLmr3m.ttf MTLmr3m-licence.txt README.txt LICENSE.txt licences; do
  find "$stage/$part" -type f -printf '%s\n' |
    awk -v part="$part" '{ bytes += $1; files++ } END { printf "%9d  %-20s %d file%s\n", bytes, part, files, files == 1 ? "" : "s" }'
done
echo "The release: $build/$name.zip ($(du -k "$build/$name.zip" | cut -f1) KiB)"
