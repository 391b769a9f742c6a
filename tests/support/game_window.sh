# The real game in a window of its own X server, for tests that look at the screen.
# Source it from bash; it makes a work folder, $harness_work, and on exit ends the game,
# the window manager and the X server and removes that folder.
#
#   need_tools TOOL...          exits 77 (skipped) when one of them is not installed
#   start_display 800x600 [openbox]
#                               a fresh Xvfb on a free display (DISPLAY is set), with a
#                               window manager when asked
#   start_game COMMAND [ARG...] starts the game with SDL's dummy audio, its settings in
#                               $harness_work/config and its standard error in
#                               $harness_work/stderr; waits for its window; sets game_pid
#   game_window                 the game's visible window, looked up afresh each time: SDL
#                               may replace the window it first made
#   grab_picture [--window] FILE
#                               the whole screen (or the game's window) as FILE; a name
#                               ending in .rgb gets raw 24-bit RGB, any other ffmpeg's
#                               format for that ending
#   grab_until [--window] FILE CHECK...
#                               grabs FILE until `CHECK... FILE` succeeds (a busy machine
#                               starts slowly); the last grab stays in FILE
#   end_game                    asks the game to quit (SIGTERM, which SDL turns into the same
#                               quit event as closing the window) and sets game_status to
#                               "exit N", or to "still running ..." after killing it
#   show_game_errors            prints what the game wrote to its standard error, if anything
#   ended_cleanly               fails, saying so, unless the game ended with status 0
# Each wait polls and gives up after $harness_patience seconds (default 30).
# shellcheck shell=bash disable=SC2034  # game_status is for the caller

harness_work=$(mktemp -d)
harness_patience=${harness_patience:-30}
harness_screen=
harness_pids=()
game_pid=
game_status=

harness_cleanup() {
    local pid
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    for pid in "${harness_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$harness_work"
}
trap harness_cleanup EXIT

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# Polls CONDITION... every tenth of a second until it succeeds; fails after the patience.
harness_wait() {
    local deadline=$((SECONDS + harness_patience))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

harness_display_ready() { [ -s "$harness_work/display" ]; }
harness_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_display() {
    harness_screen=$1
    # Xvfb picks a free display itself and writes its number once it takes connections.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${harness_screen}x24" \
        3>"$harness_work/display" 2>"$harness_work/xvfb.log" &
    harness_pids+=($!)
    harness_wait harness_display_ready || {
        echo "Xvfb did not start:"
        cat "$harness_work/xvfb.log"
        exit 1
    }
    DISPLAY=":$(head -n 1 "$harness_work/display")"
    export DISPLAY
    if [ "${2:-}" = openbox ]; then
        openbox --sm-disable >/dev/null 2>&1 &
        harness_pids+=($!)
        harness_wait harness_manager_ready || {
            echo "openbox did not start"
            exit 1
        }
    fi
}

game_window() {
    xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1
}

harness_window_shown() {
    kill -0 "$game_pid" 2>/dev/null || return 0
    [ -n "$(game_window)" ]
}

start_game() {
    game_status=
    SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$harness_work/config" "$@" \
        2>>"$harness_work/stderr" &
    game_pid=$!
    if ! harness_wait harness_window_shown || [ -z "$(game_window)" ]; then
        echo "no window from: $*"
        return 1
    fi
}

grab_picture() {
    local input=(-video_size "$harness_screen" -i "$DISPLAY") format=()
    if [ "$1" = --window ]; then
        input=(-window_id "$(game_window)" -i "$DISPLAY")
        shift
    fi
    [[ $1 == *.rgb ]] && format=(-f rawvideo -pix_fmt rgb24)
    ffmpeg -loglevel error -f x11grab -draw_mouse 0 "${input[@]}" -frames:v 1 \
        "${format[@]}" -y "$1"
}

harness_grab_and_check() { grab_picture "${harness_grab[@]}" && "$@" "${harness_grab[-1]}"; }

grab_until() {
    harness_grab=("$1")
    if [ "$1" = --window ]; then
        harness_grab+=("$2")
        shift
    fi
    shift
    harness_wait harness_grab_and_check "$@"
}

harness_game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

end_game() {
    local patience=$harness_patience
    kill -TERM "$game_pid" 2>/dev/null
    harness_patience=5
    if harness_wait harness_game_ended; then
        wait "$game_pid"
        game_status="exit $?"
    else
        game_status="still running 5 s after the quit request"
        kill -KILL "$game_pid"
        wait "$game_pid" 2>/dev/null
    fi
    harness_patience=$patience
    game_pid=
}

show_game_errors() {
    if [ -s "$harness_work/stderr" ]; then
        echo "game's standard error:"
        cat "$harness_work/stderr"
    fi
}

ended_cleanly() {
    [ "$game_status" = "exit 0" ] && return 0
    echo "FAIL: the game did not end with status 0 (${game_status:-it never ran})"
    return 1
}
