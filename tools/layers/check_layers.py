#!/usr/bin/python3
"""Checks that the game's folders include one way only.

Each folder of src/ may include its own headers and those of the layers below it:

    shell  ->  story, world, player, mobs  ->  records  ->  platform

The four middle folders never include one another, so there is no cycle between them.
Only platform/ includes SDL or FFmpeg. Prints each include that breaks a rule and exits
1; usage: check_layers.py [SRC_DIR].
"""
import pathlib
import re
import sys

LAYERS = {"shell": 3, "story": 2, "world": 2, "player": 2, "mobs": 2, "records": 1, "platform": 0}
MACHINE_HEADERS = re.compile(r"<(SDL|libav|libsw)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        where = path.relative_to(src)
        folder = where.parts[0] if len(where.parts) > 1 else ""
        if folder not in LAYERS:
            yield f"{path}:1: folder '{folder}' has no layer in {sys.argv[0]}"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            if bracket == "<":
                if folder != "platform" and MACHINE_HEADERS.match("<" + header):
                    yield f"{path}:{number}: {folder}/ includes <{header}>; only platform/ may"
                continue
            target = header.split("/")[0] if "/" in header else folder
            if target == folder or LAYERS.get(target, 99) < LAYERS[folder]:
                continue
            yield f"{path}:{number}: {folder}/ includes {header}, which is not below it"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    found = list(problems(src))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
