#!/usr/bin/env bash
# The page's media, made from the content at build time: the movie as WebM (VP9, Opus)
# and MP4 (H.264, AAC), the music as AAC beside the Ogg Vorbis the game loads (for a
# browser that cannot decode Vorbis), and the message font's licence (the text lines are
# pictures of it). Usage: make_media.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
mkdir -p "$build/movie" "$build/music" "$build/font"
quiet=(-v error -y -nostdin)
# Fixed metadata and one thread, so that the same content gives the same bytes.
same=(-map_metadata -1 -fflags +bitexact -threads 1)
movie="$source_dir/content/Image/kobb1.mpg"
ffmpeg "${quiet[@]}" -i "$movie" "${same[@]}" -c:v libvpx-vp9 -b:v 0 -crf 34 -deadline good \
  -row-mt 0 -c:a libopus -b:a 96k "$build/movie/kobb1.webm"
ffmpeg "${quiet[@]}" -i "$movie" "${same[@]}" -c:v libx264 -preset slow -crf 24 -pix_fmt yuv420p \
  -c:a aac -b:a 128k -movflags +faststart "$build/movie/kobb1.mp4"
for music in "$source_dir"/content/Music/*.ogg; do
  name=$(basename "$music" .ogg)
  ffmpeg "${quiet[@]}" -i "$music" "${same[@]}" -c:a aac -b:a 160k "$build/music/$name.m4a"
done

# The font's licence travels with it.
cp /usr/share/common-licenses/Apache-2.0 "$build/font/LICENSE-Apache-2.0.txt"
