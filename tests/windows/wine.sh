# shellcheck shell=bash
# Sourced by the Windows tests: runs the cross-built programs (scripts/windows.sh) in
# Debian's wine64, in a Wine prefix of their own in the build folder, made on first use.
#   windows_build      the cross-build's folder (SOURCE_DIR/build-windows or KOBBEL_WINDOWS_BUILD)
#   need_windows_build PROGRAM   exits 77 (skipped) when wine64 or the program is missing
#   run_wine PROGRAM.exe ARGS... runs it; its output as Linux would write it
windows_build=${KOBBEL_WINDOWS_BUILD:-$source/build-windows}
wine_loader=/usr/lib/wine/wine64
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=${KOBBEL_WINEPREFIX:-$build/wine-prefix}

need_windows_build() {
  if [ "${KOBBEL_SKIP_WINDOWS:-0}" = 1 ]; then
    echo "skipped: KOBBEL_SKIP_WINDOWS=1"
    exit 77
  fi
  [ -x "$wine_loader" ] || { echo "skipped: wine64 is not installed"; exit 77; }
  [ -f "$windows_build/game/$1" ] || { echo "skipped: no $1 in $windows_build (scripts/windows.sh)"; exit 77; }
  # The first start makes the prefix (half a minute); tests running at once share it.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      DISPLAY='' "$wine_loader" wineboot --init > /dev/null 2>&1 || true
      /usr/lib/wine/wineserver --wait
    fi
  ) 9> "$build/wine-prefix.lock"
}

run_wine() {
  local program=$1
  shift
  "$wine_loader" "$windows_build/game/$program" "$@"
}
