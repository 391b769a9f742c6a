#!/usr/bin/python3
"""Turns a list of high-level moves into a key script for kobbel-trace.

    /usr/bin/python3 tools/levels/plan_walkthrough.py BUILD_DIR PLAN OUT.keys [CONTENT]

CONTENT is the content folder to plan for (the repository's content/ when left out), so
a copy of the castle being changed can be planned before it replaces the real one.

PLAN is a text file, one move a line ('#' starts a comment):
    go COLUMN ROW     walk to a cell of the current room (a link source ends the move
                      in the next room); stops to read any message met on the way
    enter DIRECTION   enter the vessel on that side (left, right, up, down)
    slide DIRECTION   one press as the bottle: slide until something blocks
    meet COLUMN ROW   stand on a cell of mob 10's route until the maid's scene plays
    wait FRAMES       stand still
    read              page through the open message with Z
    walkinto DIR      one step with no care for the mobs (to show being found)

The game is run from the start for every move, and the mobs' cells and headings are read
from the trace of a run in which the player stands still: mobs move on their own, so that
run says where they will be. A step is taken only when the cell it leaves is unseen for
the whole step (a seen player that moves is found). The key script is printed with one
comment line per move so a designer can follow it.
"""
import collections
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
KEYS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
# Sight areas by kind and heading (0 down, 1 up, 2 right, 3 left), own cell included.
SIGHT = {
    0: [[(0, 1), (0, 2), (0, 3)], [(0, -1), (0, -2), (0, -3)],
        [(1, 0), (2, 0), (3, 0)], [(-1, 0), (-2, 0), (-3, 0)]],
    1: [[(1, 0), (-1, 0), (0, 1)], [(1, 0), (-1, 0), (0, -1)],
        [(1, 0), (0, 1), (0, -1)], [(-1, 0), (0, 1), (0, -1)]],
    2: [[(0, 1), (1, 1), (-1, 1), (0, 2), (0, 3)], [(0, -1), (1, -1), (-1, -1), (0, -2), (0, -3)],
        [(1, 0), (1, 1), (1, -1), (2, 0), (3, 0)], [(-1, 0), (-1, 1), (-1, -1), (-2, 0), (-3, 0)]],
}
MOVIE_MOB = 10


def read_grid(room):
    lines = (CONTENT / "マップ" / f"map{room}.csv").read_bytes().decode().split("\r\n")
    return [[int(v) for v in line.split(",")] for line in lines if line]


def read_links():
    lines = (CONTENT / "マップ" / "map_connect.csv").read_bytes().decode().split("\r\n")
    return [tuple(int(v) for v in line.split(",")) for line in lines if line]


WALLS = [read_grid(room) for room in range(7)]
LINKS = read_links()


def seen_cells(mob):
    x, y = mob["cellColumn"], mob["cellRow"]
    return {(x, y)} | {(x + dx, y + dy) for dx, dy in SIGHT.get(mob["kind"], [[]] * 4)[mob["heading"]]}


class Planner:
    def __init__(self, build):
        self.trace = pathlib.Path(build) / "kobbel-trace"
        self.rules = []  # (frame, key or None, comment)
        self.t = 0  # the first frame at which the next move may press a key

    def script(self):
        out = []
        for frame, key, comment in self.rules:
            if comment:
                out.append(f"# {comment}")
            if key:
                out.append(f"{frame} {frame} {key}")
        return "\n".join(out) + "\n"

    def press(self, frame, key, comment=""):
        self.rules.append((frame, key, comment))

    def run(self, frames):
        """States of frames self.t - 1 .. frames - 1, as a list indexed from self.t - 1."""
        result = subprocess.run([str(self.trace), "--content", str(CONTENT), "--input", "-",
                                 "--frames", str(frames)], input=self.script(), text=True,
                                capture_output=True, check=True)
        lines = result.stdout.splitlines()
        return [json.loads(line) for line in lines[self.t - 1:]]

    def state(self):
        return self.run(self.t)[-1]

    def check_not_found(self, states):
        for s in states:
            if any(m["found"] for m in s["mobs"]) or s["scene"] == 0:
                sys.exit(f"found in frame {s['frame']}: {s['player']}")

    # --- moves ---------------------------------------------------------------------------

    def start(self):
        self.press(1, "z", "frame 1 is the title: Z starts the game")
        self.t = 2

    def read(self, comment="read the message"):
        states = self.run(self.t + 40)
        shown = next(s["frame"] for s in states if s["message"]["state"] == 2)
        frame, first = shown + 2, True
        while True:
            self.press(frame, "z", comment if first else "")
            first = False
            self.t = frame + 1
            after = self.run(frame + 30)
            if after[0]["message"]["state"] != 2:
                break
            frame += 3
        # The found message's last page starts a new game instead of closing.
        closed = next((s["frame"] for s in after if s["message"]["state"] == 0), frame)
        self.t = closed + 1

    def message_opens(self):
        states = self.run(self.t + 2)
        return any(s["message"]["state"] != 0 for s in states[1:])

    def plan(self, room, start, goal, vessels, future, base, fps):
        """Earliest safe way to the goal: (frame, key) presses, searched over cells and time.

        A step may leave a cell only if no mob sees it during the step's frames; waiting
        anywhere is safe except where the passing maid would walk into Kobbel."""
        blocked = {(v["column"], v["row"]) for v in vessels if v["active"] and v["room"] == room}
        sources = {(l[1], l[2]) for l in LINKS if l[0] == room}
        seen = [set().union(*self.sights(s, room)) for s in future]
        maid = [self.maid_at(s, room) for s in future]
        last = base + len(future) - fps - 1
        came = {start: None}  # cell -> (previous cell, press frame, key)
        standing = {start: self.t}  # cell -> first frame Kobbel can press a key there
        for frame in range(self.t, last):
            for cell, since in list(standing.items()):
                if since > frame or cell in sources and cell != start:
                    continue
                if maid[frame - base] == cell and cell != start:
                    del standing[cell]
                    continue
                if any(cell in seen[f - base] for f in range(frame, frame + fps)):
                    continue
                for key, (dc, dr) in KEYS.items():
                    nxt = (cell[0] + dc, cell[1] + dr)
                    if (nxt in came or not (0 <= nxt[0] < 24 and 0 <= nxt[1] < 18)
                            or WALLS[room][nxt[1]][nxt[0]] != 0 or nxt in blocked):
                        continue
                    came[nxt] = (cell, frame, key)
                    standing[nxt] = frame + fps + 1
            if goal in came:
                break
        if goal not in came:
            sys.exit(f"no safe way from {start} to {goal} in room {room}")
        presses = []
        while came[goal]:
            goal, frame, key = came[goal]
            presses.append((frame, key))
        return presses[::-1]

    def go(self, column, row):
        now = self.state()
        player = now["player"]
        room, cell = player["room"], (player["column"], player["row"])
        armed = {(e["column"], e["row"]) for e in now["events"] if e["active"] and e["room"] == room}
        base = self.t - 1
        future = self.run(self.t + 1500)
        fps = player["framesPerStep"]
        comment = f"go to ({column}, {row}) of room {room}"
        for frame, key in self.plan(room, cell, (column, row), now["vessels"], future, base, fps):
            self.press(frame, key, comment)
            comment = ""
            dc, dr = KEYS[key]
            cell = (cell[0] + dc, cell[1] + dr)
            self.t = frame + fps + 1
            if cell in armed:
                break
        self.check_not_found(self.run(self.t + 1)[:2])
        if self.message_opens():
            self.read()
        if cell != (column, row):
            here = self.state()["player"]
            if here["room"] == room:
                self.go(column, row)

    def sights(self, state, room):
        return [seen_cells(m) for m in state["mobs"] if m["room"] == room]

    def maid_at(self, state, room):
        maid = state["mobs"][MOVIE_MOB]
        return (maid["cellColumn"], maid["cellRow"]) if maid["room"] == room else None

    def enter(self, key):
        self.press(self.t, key, f"enter the vessel to the {key}")
        self.t += 11
        self.check_not_found(self.run(self.t))

    def slide(self, key):
        self.press(self.t, key, f"slide {key} as the bottle")
        states = self.run(self.t + 400)
        self.check_not_found(states)
        stop = next(s["frame"] for s in states[2:] if not s["player"]["moving"])
        self.t = stop + 1

    def wait(self, frames):
        self.t += frames

    def meet(self, column, row):
        self.go(column, row)
        plays = self.state()["moviePlays"]
        states = self.run(self.t + 1500)
        met = next(s["frame"] for s in states if s["moviePlays"] > plays)
        self.check_not_found(states[: met - self.t + 2])
        self.rules.append((met, None, f"the maid walks into Kobbel in frame {met}: her scene plays"))
        self.t = met + 1


def main():
    global CONTENT
    if len(sys.argv) not in (4, 5) or sys.argv[1] in ("-h", "--help"):
        print(__doc__, file=sys.stdout if len(sys.argv) == 2 else sys.stderr)
        sys.exit(0 if len(sys.argv) == 2 else 2)
    build, plan, out = sys.argv[1:4]
    if len(sys.argv) == 5:
        CONTENT = pathlib.Path(sys.argv[4]).resolve()
    planner = Planner(build)
    planner.start()
    for number, line in enumerate(pathlib.Path(plan).read_text().splitlines(), 1):
        words = line.split("#")[0].split()
        if not words:
            continue
        move, args = words[0], words[1:]
        if move == "go":
            planner.go(int(args[0]), int(args[1]))
        elif move == "walkinto":
            planner.press(planner.t, args[0], "step on while a mob looks")
            planner.t += 14
        elif move in ("enter", "slide"):
            getattr(planner, move)(args[0])
        elif move == "meet":
            planner.meet(int(args[0]), int(args[1]))
        elif move == "wait":
            planner.wait(int(args[0]))
        elif move == "read":
            planner.read()
        else:
            sys.exit(f"{plan}:{number}: unknown move {move}")
        print(f"{line.strip():40} -> frame {planner.t}", file=sys.stderr)
    text = planner.script()
    pathlib.Path(out).write_text(f"# Made by tools/levels/plan_walkthrough.py from {pathlib.Path(plan).name}; "
                                 f"runs {planner.t} frames.\n" + text)


if __name__ == "__main__":
    main()
