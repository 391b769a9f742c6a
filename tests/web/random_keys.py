#!/usr/bin/env python3
"""Writes a seeded random key script: runs of 1 to 40 frames, each holding a random
set of the game's keys (Esc seldom, so that play goes on). Usage: random_keys.py SEED FRAMES"""
import random
import sys

seed, frames = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
frame = 0
print(f"# seeded random keys: seed {seed}, {frames} frames")
while frame < frames:
    run = rng.randint(1, 40)
    keys = [k for k in ("up", "down", "left", "right", "z") if rng.random() < 0.3]
    if rng.random() < 0.01:
        keys.append("esc")
    if keys:
        print(frame, min(frame + run, frames) - 1, *keys)
    frame += run
