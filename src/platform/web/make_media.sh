#!/usr/bin/env bash
# The page's media, made from the content at build time: the movie as WebM (VP9, Opus)
# and MP4 (H.264, AAC), the music as AAC beside the Ogg Vorbis the game loads (for a
# browser that cannot decode Vorbis), and the message font cut down to the characters
# of the game's texts. Usage: make_media.sh SOURCE_DIR BUILD_DIR FONT
set -euo pipefail
source_dir=$1 build=$2 font=$3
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

# Every character of the texts, and printable ASCII for the title and the default face.
chars="$build/font/characters.txt"
{ printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
  cat "$source_dir"/src/story/story_texts.tsv "$source_dir"/src/story/story_texts_en.tsv \
    "$source_dir"/src/records/level_file_names.tsv; } > "$chars"
/usr/bin/python3 -m fontTools.subset "$font" --text-file="$chars" --flavor=woff \
  --output-file="$build/font/message.woff"
# The font's licence travels with it.
cp /usr/share/common-licenses/Apache-2.0 "$build/font/LICENSE-Apache-2.0.txt"
