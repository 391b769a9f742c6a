#!/usr/bin/env bash
# Every fault the machine or the player can cause before the first frame, and those after
# it that must lose nothing, on the real game: each row names the fault, the exit status,
# and the one line on stderr. A game that cannot start writes nothing (no settings folder,
# no key script) and ends within seconds; a game that can plays on, and a signal ends it
# as the window's close button does. SDL's off-screen video where a game must play.
# Usage: start_faults_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
game=$build/kobbel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $row: $*"
    echo "  stderr: $(cat "$work/err")"
    failed=1
}

# The game, in a fresh folder of its own, with the row's environment (VAR=VALUE words
# and -u VAR) before "--" and its arguments after; in the background when `background`
# is set, as the shell's $! (env and the subshell hand over to it).
run() {
    local options=() assignments=()
    while [ "$1" != -- ]; do
        if [ "$1" = -u ]; then options+=("$1" "$2"); shift; else assignments+=("$1"); fi
        shift
    done
    shift
    rm -rf "$work/run" && mkdir -p "$work/run"
    local environment=("${options[@]}" XDG_CONFIG_HOME="$work/run/config" "${assignments[@]}")
    if [ -n "${background:-}" ]; then
        # SIGINT as a terminal gives it, even when this script was started with it ignored.
        (cd "$work/run" && exec env --default-signal=INT "${environment[@]}" "$game" "$@") \
            >"$work/out" 2>"$work/err" &
    else
        (cd "$work/run" && exec env "${environment[@]}" timeout 10 "$game" "$@") \
            >"$work/out" 2>"$work/err"
    fi
}

# A start that fails: status, the one stderr line (a bash pattern), then run's words.
refused() {
    row=$1 status=$2 line=$3
    shift 3
    run "$@"
    local got=$?
    [ $got = 124 ] && fail "still running after 10 s"
    [ $got != "$status" ] && fail "status $got, not $status"
    [ "$(wc -l <"$work/err")" = 1 ] && [[ "$(cat "$work/err")" == $line ]] ||
        fail "stderr is not the one line $line"
    [ -e "$work/run/config" ] && fail "wrote settings"
    [ -n "$(ls -A "$work/run")" ] && fail "wrote $(ls "$work/run")"
}

# Whether process PID catches SIGNAL (a name), as the game does once its window is up.
catches() {
    local mask
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((16#$mask >> ($(kill -l "$2") - 1)) & 1))
}
# Sends SIGNAL to PID once it catches it (within a minute); a signal before that would end
# the game before it could close.
signal_when_caught() {
    local deadline=$((SECONDS + 60))
    until catches "$1" "$2" || [ $SECONDS -ge $deadline ] || ! kill -0 "$1" 2>/dev/null; do
        sleep 0.1
    done
    kill -"$2" "$1"
}
# The process id a subshell wrote to $work/pid before it became the game.
written_pid() {
    local deadline=$((SECONDS + 60))
    until [ -s "$work/pid" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    cat "$work/pid"
}

# A game that plays: started, given until its stderr holds `line` (a bash pattern;
# empty: a second and a half), then sent `signal` once it catches it. It must end with
# status 0 and have said exactly `line`.
played() {
    row=$1 signal=$2 line=$3
    shift 3
    background=1 run "$@"
    local pid=$! tries=0
    while [ $tries -lt 600 ] && kill -0 $pid 2>/dev/null; do
        if [ -n "$line" ]; then [[ "$(cat "$work/err")" == $line ]] && break; fi
        [ -z "$line" ] && [ $tries -ge 15 ] && break
        sleep 0.1
        tries=$((tries + 1))
    done
    signal_when_caught $pid "$signal"
    (sleep 60 && kill -KILL $pid 2>/dev/null) & # a hang, not a slow machine
    local watchdog=$!
    wait $pid
    local got=$?
    kill $watchdog 2>/dev/null
    [ $got != 0 ] && fail "status $got after SIG$signal, not 0"
    if [ -z "$line" ]; then
        [ -s "$work/err" ] && fail "said something"
    else
        [[ "$(cat "$work/err")" == $line ]] || fail "stderr is not the one line $line"
    fi
}

content=$source/content
offscreen=(SDL_VIDEODRIVER=offscreen)

# The display.
refused "no display" 1 "kobbel: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set; start the game from a desktop session" \
    -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -- --content "$content"
refused "x11 asked for, no display" 1 "kobbel: no display to open the window on: *" \
    -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 -- --content "$content"
refused "a display that refuses the connection" 1 "kobbel: cannot connect to the display DISPLAY=:97 (SDL: ?*); check that it is running and lets you in" \
    -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 -- --content "$content"
refused "an unknown video driver" 1 "kobbel: SDL_VIDEODRIVER=nosuch names no video driver this SDL has (it has *x11*); unset it or pick one of those" \
    SDL_VIDEODRIVER=nosuch -- --content "$content"

# The content.
mkdir -p "$work/bin" "$work/partial/Image" "$work/partial/マップ" "$work/nothing/Image"
cp "$game" "$work/bin/kobbel"
for file in "$content"/マップ/*.csv "$content/mobs.csv"; do
    ln -s "$file" "$work/partial/${file#"$content"/}"
done
rm "$work/partial/マップ/map3.csv"
game=$work/bin/kobbel refused "no content anywhere" 2 "kobbel: no game content (Image/ and マップ/) in the working folder $work/run nor in $work/bin/content, $work/bin/../content, $work/share/kobbel, *; give --content FOLDER" \
    --
refused "a content folder without its level folder" 2 "kobbel: $work/nothing holds no game content (it needs both Image/ and マップ/); give --content FOLDER" \
    -- --content "$work/nothing"
refused "a content folder that is a file" 2 "kobbel: content folder $game is not a folder; give --content FOLDER" \
    -- --content "$game"
refused "a level file missing" 2 "kobbel: $work/partial: level file マップ/map3.csv is missing; the content is incomplete, reinstall or copy it again" \
    -- --content "$work/partial"
if [ "$(id -u)" != 0 ]; then
    mkdir -p "$work/locked/Image" "$work/locked/マップ" && chmod 000 "$work/locked"
    refused "a content folder that cannot be read" 2 "kobbel: cannot read content folder $work/locked: Permission denied" \
        -- --content "$work/locked"
    chmod 700 "$work/locked"
fi

# Key scripts.
refused "a record file that cannot be created" 2 "kobbel: cannot write key script $work/run/none/rec.keys: No such file or directory" \
    "${offscreen[@]}" -- --content "$content" --record none/rec.keys
refused "a replay that cannot be read" 2 "kobbel: cannot read key script $work/run/none.keys: No such file or directory" \
    "${offscreen[@]}" -- --content "$content" --replay none.keys

# Relative folders from anywhere: the content named from the folder the game starts in,
# and the key scripts too.
printf '0 3 z\n' >"$work/play.keys"
played "relative --content, --replay and --record" TERM \
    "kobbel: replay $work/play.keys over at frame 4; the keyboard and pads take over" "${offscreen[@]}" -- \
    --content "$(realpath --relative-to="$work/run" "$content")" \
    --replay ../play.keys --record rec.keys
grep -q '^0 3 z$' "$work/run/rec.keys" || fail "the recording is not in the working folder"
# A folder with images but no level files does not hide the installed content.
mkdir -p "$work/imageonly/Image"
row="a working folder with Image/ only"
(cd "$work/imageonly" && XDG_CONFIG_HOME="$work/imageonly" SDL_VIDEODRIVER=offscreen \
    exec "$game" 2>"$work/err") &
signal_when_caught $! TERM
wait $!
status=$?
[ $status = 0 ] && [ ! -s "$work/err" ] || fail "status $status"

# Settings.
touch "$work/afile"
played "XDG_CONFIG_HOME is a file" TERM "kobbel: settings cannot be saved in $work/afile/kobbel: $work/afile is not a folder; the game plays on without saving them" \
    "${offscreen[@]}" XDG_CONFIG_HOME="$work/afile" -- --content "$content"
mkdir -p "$work/taken" && touch "$work/taken/kobbel"
played "the settings folder cannot be made" TERM "kobbel: settings cannot be saved in $work/taken/kobbel: $work/taken/kobbel is not a folder; the game plays on without saving them" \
    "${offscreen[@]}" XDG_CONFIG_HOME="$work/taken" -- --content "$content"
played "HOME unset" TERM "kobbel: neither XDG_CONFIG_HOME nor HOME is set; settings are not loaded or saved" \
    "${offscreen[@]}" -u HOME XDG_CONFIG_HOME= -- --content "$content"
played "no sound device" TERM "kobbel: no sound device (SDL: ?*); the game plays silently" \
    "${offscreen[@]}" SDL_AUDIODRIVER=nosuch -- --content "$content"

# After the first frame: signals close the game as the window does.
for signal in INT TERM HUP; do
    played "SIG$signal" "$signal" "" "${offscreen[@]}" -- --content "$content" --record rec.keys
    grep -q '^# [0-9]* frames$' "$work/run/rec.keys" || fail "the recording was not finished"
    [ -s "$work/run/config/kobbel/settings.ini" ] || fail "the settings were not saved"
done
# A full disk: the recording stops once, said once; the game plays on.
played "recording to a full disk" TERM "kobbel: cannot write key script /dev/full: No space left on device; recording stopped, the file keeps the frames before" \
    "${offscreen[@]}" -- --content "$content" --record /dev/full
# A file that may grow to 1 KiB (the shell's size limit, its signal ignored as a full
# disk would not send it): the recording ends at its last whole rule.
# Every frame a rule of its own, long ones between short ones: the limit is reached in
# about two seconds of play.
for frame in $(seq 0 2 600); do
    echo "$frame $frame esc z up down left right"
    echo "$((frame + 1)) $((frame + 1)) z"
done >"$work/taps.keys"
row="recording until the file is full"
rm -f "$work/pid"
(
    echo $BASHPID >"$work/pid.new" && mv "$work/pid.new" "$work/pid"
    trap '' XFSZ
    ulimit -f 1
    cd "$work" && SDL_VIDEODRIVER=offscreen exec env --default-signal=INT "$game" --content "$content" \
        --replay taps.keys --record full.keys 2>&1
) | cat >"$work/err" &  # through a pipe: the limit holds for files only
deadline=$((SECONDS + 60))
until grep -q 'cannot write key script' "$work/err" || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
signal_when_caught "$(written_pid)" INT
wait
[ "$(grep -c 'cannot write key script' "$work/err")" = 1 ] || fail "not said once"
[ "$(stat -c %s "$work/full.keys")" -le 1024 ] || fail "the file outgrew the limit"
[ "$(tail -c 1 "$work/full.keys" | od -An -c | tr -d ' ')" = '\n' ] &&
    ! grep -vqE '^(#.*|[0-9]+ [0-9]+( [a-z]+)+)$' "$work/full.keys" || fail "a rule was cut: $(tail -n 1 "$work/full.keys")"
# Settings that cannot be written: the save fails once and leaves no piece behind.
row="saving settings to a full disk"
rm -f "$work/pid"
(
    echo $BASHPID >"$work/pid.new" && mv "$work/pid.new" "$work/pid"
    trap '' XFSZ
    ulimit -f 0
    cd "$work" && XDG_CONFIG_HOME="$work/fullconfig" SDL_VIDEODRIVER=offscreen exec \
        "$game" --content "$content" 2>&1
) | cat >"$work/err" &
signal_when_caught "$(written_pid)" TERM
wait
[[ "$(cat "$work/err")" == "kobbel: cannot save settings in $work/fullconfig/kobbel: File too large" ]] ||
    fail "not said once"
[ -z "$(ls -A "$work/fullconfig/kobbel")" ] || fail "left $(ls -A "$work/fullconfig/kobbel")"

[ $failed = 0 ] && echo PASS
exit $failed
