#!/usr/bin/env bash
# Installs what building, playing and testing kobbel need, from Debian's packages.
# Only missing packages are installed; sudo is used when not running as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libvorbis-dev nlohmann-json3-dev libutfcpp-dev libgtest-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fonts-motoya-l-maruberi fonts-noto-cjk
  # The browser's packed pictures (stb_image, the text-lines tool and its shaper), made and
  # checked here.
  libstb-dev zlib1g-dev libharfbuzz-dev libfreetype-dev
)
if [ "${1:-}" = "--tests" ]; then
  # The settings' line reader is checked against Debian's inih.
  packages+=(libinih-dev)
  packages+=(xvfb xauth xdotool x11-utils openbox ffmpeg clang libclang-rt-14-dev llvm-14 time python3 python3-pil python3-numpy
    desktop-file-utils appstream man-db debhelper lintian)
  # OpenGL on the processor (Mesa), so that the window test can force SDL's OpenGL renderer.
  packages+=(libgl1-mesa-dri libglx-mesa0)
  # Tiled itself re-saves the exported rooms in one test.
  packages+=(tiled)
  # The web build and its tests in headless chromium (scripts/web.sh installs the same).
  packages+=(emscripten chromium python3-fonttools)
  command -v npm > /dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
