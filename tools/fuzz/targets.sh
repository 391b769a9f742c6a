# The fuzz targets, their libFuzzer flags and the caps on their committed corpora, for
# the scripts beside this file.
fuzz_targets=(csv_table room_grids links_events mobs game tiled_map tiled_project settings
  key_script pad_mapping movie text_lines)

# The dictionary and the longest input of a target. The settings and pad mapping readers
# report each bad line on standard error: closed (2), so that the log keeps libFuzzer's
# lines and the sanitizers' reports.
target_flags() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  case $1 in
    settings) echo "-dict=$here/settings.dict -max_len=4096 -close_fd_mask=2" ;;
    key_script) echo "-dict=$here/key_script.dict -max_len=8192" ;;
    pad_mapping) echo "-dict=$here/pad_mapping.dict -max_len=4096 -close_fd_mask=2" ;;
    movie) echo "-max_len=65536" ;;
    # Compressed, a file may grow a thousandfold.
    text_lines) echo "-max_len=16384" ;;
    tiled_project) echo "-dict=$here/level.dict -max_len=262144" ;;
    *) echo "-dict=$here/level.dict -max_len=20000" ;;
  esac
}

# The most a target's committed corpus may hold, in KiB: 4.25 MiB in all. Inputs that carry a
# whole castle or a whole movie are the large ones.
corpus_cap_kib() {
  case $1 in
    movie) echo 1024 ;;
    game) echo 768 ;;
    tiled_map) echo 512 ;;
    *) echo 256 ;;
  esac
}
