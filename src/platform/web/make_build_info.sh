#!/usr/bin/env bash
# build-info.js: what the page checks its downloads against (the content package's and
# the code's size and SHA-256), the music's own lengths for seamless loops, and the files the service
# worker keeps for offline play. Usage: make_build_info.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
cd "$build"
data_size=$(stat -c %s kobbel.data)
data_sha=$(sha256sum kobbel.data | cut -d' ' -f1)
wasm_size=$(stat -c %s kobbel.wasm)
wasm_sha=$(sha256sum kobbel.wasm | cut -d' ' -f1)
lengths=""
for music in "$(dirname "$0")"/../../../content/Music/*.ogg; do
  samples=$(ffprobe -v error -select_streams a:0 -show_entries stream=duration_ts,sample_rate \
    -of default=nw=1 "$music" | sort | tr '\n' ' ')
  seconds=$(echo "$samples" | awk '{split($1,d,"=");split($2,r,"=");printf "%.6f", d[2]/r[2]}')
  lengths+="'$(basename "$music")': $seconds, "
done
# What every visit needs offline, then the music and movie files of each format: the
# service worker keeps only the format the page chose (the Ogg music is in kobbel.data).
files=(index.html words.js settings.js layout.js sound.js controls.js trace.js loading.js page.css
  kobbel.js kobbel.wasm kobbel.data manifest.webmanifest
  font/LICENSE-Apache-2.0.txt icons/64.png icons/192.png icons/256.png icons/512.png
  icons/maskable-512.png)
m4a=(music/*.m4a)
webm=(movie/kobb1.webm)
mp4=(movie/kobb1.mp4)
list() { printf "'%s', " "$@" | sed 's/, $//'; }
# The cache's name changes with any file, so a new build replaces the old cache (this
# file is cached as well, under that name).
stamp=$(cat "${files[@]}" "${m4a[@]}" "${webm[@]}" "${mp4[@]}" | sha256sum | cut -c1-16)
{
  echo "// Made by make_build_info.sh."
  echo "var kobbelBuild = {"
  echo "  version: '$version', stamp: '$stamp',"
  echo "  data: {size: $data_size, sha256: '$data_sha'},"
  echo "  wasm: {size: $wasm_size, sha256: '$wasm_sha'},"
  # The script's hash as the page's integrity check wants it: a page never runs a script
  # and a wasm of different builds.
  echo "  script: 'sha256-$(/usr/bin/python3 -c 'import base64, hashlib, sys
print(base64.b64encode(hashlib.sha256(open(sys.argv[1], "rb").read()).digest()).decode())' kobbel.js)',"
  echo "  musicLengths: {${lengths%, }},"
  echo "  files: [$(list "${files[@]}")],"
  echo "  formats: {music: {ogg: [], m4a: [$(list "${m4a[@]}")]},"
  echo "            movie: {webm: [$(list "${webm[@]}")], mp4: [$(list "${mp4[@]}")]}},"
  echo "};"
} > build-info.js.new
mv build-info.js.new build-info.js
