#!/usr/bin/python3
"""Reads kobbel-trace state lines on standard input and checks one walkthrough's story.

    check_trace.py castle|found < trace.jsonl

Prints one line per failed expectation and exits 1 if there is any.
"""
import json
import sys

FOUND_LINE = "やばい！みつかった！"
TUTORIAL_STEPS = range(0, 7)  # the opening's text steps, each shown before Z


def shown_steps(states):
    return {s["message"]["step"] for s in states
            if s["message"]["state"] == 2 and any(s["message"]["lines"])}


def check_castle(states):
    play = [s for s in states if s["scene"] == 2]
    yield "never found", not any(m["found"] for s in states for m in s["mobs"])
    yield "never back to a new game", all(s["scene"] != 0 for s in states[1:])
    yield "reads the whole tutorial", set(TUTORIAL_STEPS) <= shown_steps(states)
    yield "visits every room", {s["player"]["room"] for s in play} == set(range(7))
    yield "wears the bottle, the box and the luxury chest", {1, 2, 3} <= {s["player"]["body"] for s in play}
    groups = {e["group"]: e["step"] for e in play[0]["events"]}
    opened = {s["message"]["step"] for s in play if s["message"]["state"] == 1}
    for group, step in sorted(groups.items()):
        yield f"event group {group} opens its message at step {step}", step in opened
    yield "every event is spent", not any(e["active"] for e in states[-1]["events"])
    movie = next((s for s in play if s["moviePlays"] > 0), None)
    yield "meets the passing maid", movie is not None and movie["moviePlays"] == 1
    if movie:
        p = movie["player"]
        yield "the maid's scene sets Kobbel down in her room", \
            (p["room"], p["column"], p["row"]) in {(4, 9, 4), (4, 3, 4)}
    end = states[-1]["player"]
    yield "ends in the treasury as the luxury chest", (end["room"], end["body"]) == (5, 3)


def check_found(states):
    found = next((s["frame"] for s in states if any(m["found"] for m in s["mobs"])), None)
    yield "a mob finds Kobbel", found is not None
    if found is None:
        return
    after = states[found:]
    message = next((s for s in after if FOUND_LINE in s["message"]["lines"]), None)
    yield f"the found message says {FOUND_LINE}", message is not None
    if message is None:
        return
    reset = next((s for s in after if s["scene"] == 0 and s["frame"] > message["frame"]), None)
    yield "Z after the message starts a new game", reset is not None
    if reset is None:
        return
    title = states[reset["frame"] + 1] if reset["frame"] + 1 < len(states) else None
    yield "the title follows the new game", title is not None and title["scene"] == 1
    p = title["player"] if title else {"room": -1, "column": -1, "row": -1}
    yield "the new game puts Kobbel back at the start", (p["room"], p["column"], p["row"]) == (0, 3, 3)


def main():
    states = [json.loads(line) for line in sys.stdin]
    checks = {"castle": check_castle, "found": check_found}[sys.argv[1]]
    failed = [name for name, ok in checks(states) if not ok]
    for name in failed:
        print(f"{sys.argv[1]} walkthrough: expected: {name}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
