#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (a folder to put on any static web
# host), installing Debian's emscripten and what the build needs when they are missing.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/ to play
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KOBBEL_WEB_BUILD:-$root/build-web}
serve=false
[ "${1:-}" = "--serve" ] && serve=true

packages=(emscripten g++ cmake ffmpeg fonts-motoya-l-maruberi nlohmann-json3-dev libstb-dev
  pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev zlib1g-dev
  libharfbuzz-dev libfreetype-dev libutfcpp-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten runs its tools with Debian's python3 and node modules.
export PATH=/usr/bin:$PATH NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-}
[ -z "$EM_CACHE" ] && unset EM_CACHE

# The text tables and the code page 932 table are made on the host, from its glibc.
host=$build/host
"$root/tools/embed/host_tools.sh" "$host"
# The text lines, rasterised on the host by the desktop's own rasteriser (SDL_ttf), and
# the glyphs of the options screen's font placed as its shaper (HarfBuzz) places them;
# the options screen's lines come from the screen itself, with the message font's name
# from the story's table.
mkdir -p "$host/generated/story"
if [ ! -e "$host/generated/story/story_texts.h" ] ||
  [ "$root/src/story/story_texts.tsv" -nt "$host/generated/story/story_texts.h" ]; then
  "$host/embed_shift_jis" "$root/src/story/story_texts.tsv" "$host/generated/story/story_texts.h"
fi
sources=("$root"/tools/text_lines/*.cpp "$root"/src/platform/compositor/{text_lines_file,stb_image_decoder,compositor,blending}.cpp
  "$root"/src/platform/sdl/{picture_sources,fonts}.cpp "$root"/src/platform/web/keys.cpp
  "$root"/src/platform/rules/{text_style,key_bindings,game_actions,circle_spans,display,sheet_cells}.cpp
  "$root"/src/platform/{platform,text}.cpp "$root"/src/platform/encoding/cp932_decode.cpp
  "$root"/src/options/{options_screen,settings}.cpp "$root"/src/story/language.cpp)
if [ ! -x "$host/kobbel-text-lines" ] ||
  [ -n "$(find "${sources[@]}" "$root"/tools/text_lines "$root"/src/platform/{compositor,rules,web/keys.h} \
    "$root"/src/platform/*.h "$root"/src/platform/sdl/*.h "$root"/src/options/*.h "$root"/src/story/*.h \
    "$root"/tools/embed/table_escapes.h "$host/generated/story/story_texts.h" \
    "$root"/src/platform/encoding "$host/generated/cp932_table.h" \
    -newer "$host/kobbel-text-lines")" ]; then
  # shellcheck disable=SC2046  # pkg-config's flags are words
  c++ -std=c++20 -O1 -I"$root/src" -I"$root/tools" -I"$host/generated" -I/usr/include/utf8cpp \
    "${sources[@]}" -o "$host/kobbel-text-lines" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf fontconfig zlib harfbuzz freetype2)
fi

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOBBEL_HOST_TOOLS="$host" \
  "${launcher[@]}" > /dev/null
cmake --build "$build" -j"$(nproc)"
echo "The page is in $build: serve the folder from any static web host."

if $serve; then
  echo "Playing at http://127.0.0.1:8080/ (Ctrl+C ends)"
  cd "$build" && exec python3 -m http.server 8080 --bind 127.0.0.1
fi
