#!/usr/bin/python3
"""Draws the memory soak's samples (bench/memory_soak.sh's output, desktop and web) as one
picture and prints their table in Markdown (the window program's resident memory, and its
anonymous part when the samples have it): the memory at the first minute, at five
minutes (two rounds of the walkthrough's rooms, random keys and new games at 30 frames a
second, the allocator settled) and at the end, the least and most from five minutes on,
and the growth to the end from each mark. Needs Debian's python3-matplotlib.
Usage: memory_soak_plot.py DESKTOP_SAMPLES WEB_SAMPLES OUT.png"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WARM = 300  # seconds: two rounds, every room and new game seen, the allocator settled


def samples(path, columns):
    rows = []
    for line in open(path, encoding="utf-8"):
        fields = line.split()
        if not fields or not fields[0].isdigit():
            continue
        # Samples from before the anonymous column have none: it stays empty.
        if len(fields) <= max(columns):
            columns = [c for c in columns if c < len(fields)]
        rows.append([int(fields[0])] + [int(fields[c]) / 1024 for c in columns])
    return rows


def at(rows, seconds, column):
    return min(rows, key=lambda row: abs(row[0] - seconds))[column]


def table_row(name, rows, column):
    warm = [row[column] for row in rows if row[0] >= WARM]
    end = rows[-1][column]
    return (f"| {name} | {rows[-1][0] / 60:.0f} min | {at(rows, 60, column):.1f} | "
            f"{at(rows, WARM, column):.1f} | {min(warm):.1f} - {max(warm):.1f} | {end:.1f} | "
            f"{end - at(rows, WARM, column):+.2f} | {end - at(rows, 60, column):+.2f} |")


def main():
    desktop = samples(sys.argv[1], [1, 2])
    anonymous = all(len(row) > 2 for row in desktop)
    web = samples(sys.argv[2], [1, 2])
    figure, axes = plt.subplots(1, 2, figsize=(10, 3.6))
    axes[0].plot([row[0] / 60 for row in desktop], [row[1] for row in desktop], label="resident",
                 color="tab:blue")
    if anonymous:
        axes[0].plot([row[0] / 60 for row in desktop], [row[2] for row in desktop],
                     label="anonymous (not the libraries)", color="tab:purple")
        axes[0].legend(loc="center right")
    axes[0].set_title("desktop window")
    axes[1].plot([row[0] / 60 for row in web], [row[1] for row in web], label="wasm memory",
                 color="tab:orange")
    axes[1].plot([row[0] / 60 for row in web], [row[2] for row in web], label="JS heap in use",
                 color="tab:green")
    axes[1].set_title("headless chromium")
    axes[1].legend(loc="center right")
    for axis in axes:
        axis.set_xlabel("minutes of play")
        axis.set_ylabel("MB")
        axis.set_ylim(bottom=0)
        axis.grid(alpha=0.3)
    figure.tight_layout()
    figure.savefig(sys.argv[3], dpi=80)
    print("| | run | at 1 min (MB) | at 5 min (MB) | 5 min to end, least - most (MB) "
          "| end (MB) | growth from 5 min (MB) | growth from 1 min (MB) |")
    print("|---|---|---|---|---|---|---|---|")
    print(table_row("desktop, resident", desktop, 1))
    if anonymous:
        print(table_row("desktop, anonymous", desktop, 2))
    print(table_row("browser, wasm memory", web, 1))
    print(table_row("browser, JS heap in use", web, 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
