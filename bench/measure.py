#!/usr/bin/python3
"""The benchmark table: the game and the bare SDL program (kobbel-floor) in the same run.

Runs each program several times in turn under one Xvfb with SDL's dummy sound device, from
the content folder, and prints a Markdown table: start to the first (title) frame shown,
processor time at the title and in play (the walkthrough's key script), peak resident
memory, the frame period's median and 99th percentile, the slowest pass and its frame,
300 frames' time and a new game's time with Esc held. Each cell is the median of the runs
with [minimum-maximum]; the goals the game is held to are checked against the medians.

Usage: bench/measure.sh [options] [BUILD_DIR | LABEL=BUILD_DIR ...]   (build by default)
"""

import argparse
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="*", default=[str(SOURCE / "build")],
                        help="build folders of the game, each as DIR or LABEL=DIR; "
                        "the floor program is taken from the first")
    parser.add_argument("--runs", type=int, default=3, help="runs of each program (3)")
    parser.add_argument("--title-frames", type=int, default=150, help="frames at the title (150)")
    parser.add_argument("--play-frames", type=int, default=1800,
                        help="frames of play by the key script (1800: room changes and the movie)")
    parser.add_argument("--new-games", type=int, default=30, help="new games with Esc held (30)")
    parser.add_argument("--keys", default=str(SOURCE / "tests/walkthrough/castle.keys"),
                        help="key script for play (the walkthrough)")
    parser.add_argument("--quick", action="store_true",
                        help="one short run of each, to see that the benchmark still works")
    parser.add_argument("--window", metavar="WxH",
                        help="both programs' window size (640x480; larger sizes scale the picture)")
    parser.add_argument("--fullscreen", action="store_true", help="both programs fullscreen")
    parser.add_argument("--game-arg", action="append", default=[],
                        help="an argument passed on to the game's side (repeatable)")
    parser.add_argument("--floor-arg", action="append", default=[],
                        help="an argument passed on to the floor program (repeatable)")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="set in both programs' environment (repeatable)")
    arguments = parser.parse_args()
    if arguments.quick:
        arguments.runs, arguments.title_frames = 1, 30
        arguments.play_frames, arguments.new_games = 60, 3
    return arguments


def run(command, environment):
    """Runs one program and returns its "name value" figures."""
    environment = dict(environment, KOBBEL_BENCH_LAUNCH_NS=str(time.time_ns()))
    done = subprocess.run(command, cwd=SOURCE / "content", env=environment,
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        sys.exit(f"measure: {command[0]} failed ({done.returncode})")
    figures = {}
    for line in done.stdout.splitlines():
        name, _, value = line.partition(" ")
        try:
            figures[name] = float(value)
        except ValueError:
            pass
    return figures


def derived(figures, arguments):
    """Adds the figures the table shows that are worked out from the measured ones."""
    figures["title_cpu_percent"] = 100 * figures["title_cpu_s"] / max(figures["title_seconds"], 1e-9)
    figures["play_cpu_percent"] = 100 * figures["play_cpu_s"] / max(figures["play_seconds"], 1e-9)
    figures["play_300_frames_s"] = 300 * figures["play_seconds"] / max(figures["play_frames"], 1)
    return figures


# (figure, row title, format, how the game is compared with the floor)
ROWS = [
    ("first_frame_s", "start to first frame shown (s)", "{:.3f}", "ratio"),
    ("first_frame_cpu_s", "processor time to first frame (s)", "{:.3f}", "ratio"),
    ("title_cpu_percent", "CPU at the title (% of a core)", "{:.1f}", "ratio"),
    ("play_cpu_percent", "CPU in play, movie left out (% of a core)", "{:.1f}", "ratio"),
    ("title_peak_mb", "peak RSS at the title (MB)", "{:.1f}", "difference"),
    ("play_peak_mb", "peak RSS in play (MB)", "{:.1f}", "difference"),
    ("play_period_median_ms", "frame period in play, median (ms)", "{:.2f}", "ratio"),
    ("play_period_p99_ms", "frame period in play, 99th percentile (ms)", "{:.2f}", "ratio"),
    ("play_slowest_ms", "slowest pass in play (ms)", "{:.1f}", "ratio"),
    ("play_300_frames_s", "300 frames of play take (s)", "{:.3f}", "ratio"),
    ("new_game_median_ms", "new game with Esc held, median (ms)", "{:.1f}", None),
    ("new_game_max_ms", "new game with Esc held, slowest (ms)", "{:.1f}", None),
    ("new_games_slowest_ms", "slowest pass with Esc held (ms)", "{:.1f}", None),
    ("movie_s", "the movie's pass (s)", "{:.2f}", None),
]

# The game's goals: (figure, test of game median against floor median, wording).
GOALS = [
    ("first_frame_s", lambda g, f: g <= 1.2 * f, "start to first frame at most 1.2x the floor's"),
    ("title_peak_mb", lambda g, f: g <= f + 15, "peak RSS at the title at most the floor's + 15 MB"),
    ("play_peak_mb", lambda g, f: g <= f + 15, "peak RSS in play at most the floor's + 15 MB"),
    ("play_cpu_percent", lambda g, f: g <= 1.2 * f, "CPU in play at most 1.2x the floor's"),
    ("play_300_frames_s", lambda g, f: abs(g - 10.0) <= 0.1, "300 frames in 10.0 s +-1%"),
    ("play_slowest_ms", lambda g, f: g <= 1.5 * 1000 / 30, "no pass in play over 1.5 frames"),
    ("new_games_slowest_ms", lambda g, f: g <= 1.5 * 1000 / 30, "no pass over 1.5 frames with Esc held"),
]


def cell(values, form):
    if not values:
        return "-"
    middle = statistics.median(values)
    if len(values) == 1:
        return form.format(middle)
    return f"{form.format(middle)} [{form.format(min(values))}-{form.format(max(values))}]"


def compare(game, floor, how):
    if how is None or game is None or floor is None:
        return "-"
    if how == "ratio":
        return f"{game / floor:.2f}x" if floor > 0 else "-"
    return f"{game - floor:+.1f}"


def table(results, labels, arguments):
    runs = {label: results[label] for label in ["floor"] + labels}
    header = ["", "floor"]
    for label in labels:
        header += [label, f"{label} vs floor"]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for name, title, form, how in ROWS:
        floor_values = [r[name] for r in runs["floor"] if name in r]
        row = [title, cell(floor_values, form)]
        for label in labels:
            values = [r[name] for r in runs[label] if name in r]
            text = cell(values, form)
            if name == "play_slowest_ms" and values:
                worst = max(runs[label], key=lambda r: r[name])
                text += f" at frame {int(worst['play_slowest_frame'])}"
            row += [text, compare(statistics.median(values) if values else None,
                                  statistics.median(floor_values) if floor_values else None, how)]
        lines.append("| " + " | ".join(row) + " |")
    print("\n".join(lines))
    print()
    print(f"{arguments.runs} run(s) of each; median [minimum-maximum]; {arguments.title_frames} title "
          f"frames, {arguments.play_frames} frames of play by {Path(arguments.keys).name}, "
          f"{arguments.new_games} new games with Esc held.")
    for label in labels:
        print(f"\nGoals of {label} (medians):")
        for name, test, wording in GOALS:
            game = statistics.median(r[name] for r in runs[label])
            floor = statistics.median(r[name] for r in runs["floor"]) if name in runs["floor"][0] else None
            print(f"- {'met' if test(game, floor) else 'NOT MET'}: {wording}")


def main():
    arguments = parse_arguments()
    games = []
    for build in arguments.builds:
        label, _, folder = build.rpartition("=")
        folder = Path(folder).resolve()
        games.append((label or "game", folder))
    labels = [label for label, _ in games]
    if len(set(labels)) != len(labels):
        sys.exit("measure: give each build folder its own LABEL=")
    environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
    for setting in arguments.env:
        name, _, value = setting.partition("=")
        environment[name] = value
    stretches = ["--title-frames", str(arguments.title_frames),
                 "--play-frames", str(arguments.play_frames)]
    if arguments.window:
        stretches += ["--window", arguments.window]
    if arguments.fullscreen:
        stretches += ["--fullscreen"]
    floor_command = [str(games[0][1] / "bench/kobbel-floor")] + stretches + arguments.floor_arg
    commands = {"floor": floor_command}
    for label, folder in games:
        commands[label] = ([str(folder / "bench/kobbel-frames")] + stretches +
                           ["--keys", arguments.keys, "--new-games", str(arguments.new_games)] +
                           arguments.game_arg)
    # A first client of a new X server waits for its keyboard map to be compiled: not the
    # programs' doing, so a short run of the floor program takes it.
    run([floor_command[0], "--title-frames", "0", "--play-frames", "0"], environment)
    results = {name: [] for name in commands}
    order = list(commands)
    for number in range(arguments.runs):
        # Each run starts with another program, so that no program always follows the same one.
        turn = order[number % len(order):] + order[:number % len(order)]
        for name in turn:
            print(f"run {number + 1}/{arguments.runs}: {name}", file=sys.stderr, flush=True)
            results[name].append(derived(run(commands[name], environment), arguments))
    table(results, labels, arguments)


if __name__ == "__main__":
    main()
