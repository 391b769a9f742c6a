#!/usr/bin/env python3
"""Writes the memory soak's key script: round after round of the walkthrough's first
rooms (it walks through seven room changes in its first 2,450 frames), then seeded random
keys, then Esc for a new game. Each round starts on the frame after its Esc, where the new
game's first frame runs as frame 0 does at start-up.
Usage: soak_keys.py SEED FRAMES [WALKTHROUGH_KEYS]"""
import pathlib
import random
import sys

WALK_FRAMES = 2450  # through the seventh room change, before the treasure's movie
RANDOM_FRAMES = 1200
KEYS = ("up", "down", "left", "right", "z")


def walkthrough_rules(path):
    rules = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        first, last = int(fields[0]), int(fields[1])
        if first < WALK_FRAMES:
            rules.append((first, min(last, WALK_FRAMES - 1), fields[2:]))
    return rules


def main():
    seed, frames = int(sys.argv[1]), int(sys.argv[2])
    walk = walkthrough_rules(sys.argv[3] if len(sys.argv) > 3 else
                             pathlib.Path(__file__).parent.parent / "tests/walkthrough/castle.keys")
    rng = random.Random(seed)
    print(f"# memory soak: seed {seed}, {frames} frames; rounds of walkthrough, random keys, Esc")
    start = 0
    while start < frames:
        for first, last, keys in walk:
            print(start + first, start + last, *keys)
        frame = start + WALK_FRAMES
        end = frame + RANDOM_FRAMES
        while frame < end:
            run = rng.randint(1, 40)
            keys = [key for key in KEYS if rng.random() < 0.3]
            if keys:
                print(frame, min(frame + run, end) - 1, *keys)
            frame += run
        print(end, end, "esc")
        start = end + 1


if __name__ == "__main__":
    main()
