#!/usr/bin/python3
"""Checks that the game's folders include one way only.

Each folder of src/ may include its own headers and those of the layers below it:

    web  ->  desktop  ->  shell  ->  story, world, player, mobs  ->  records  ->  platform

The four middle folders never include one another, so there is no cycle between them,
and only the web front-end (for the language rule) includes the desktop one. The game's
folders see only the platform's game-facing headers (platform/*.h); its rooms (the
back-ends and their rules) are for the platform and the front-ends. Inside the platform each room includes only the rooms
in ROOMS, and machine headers appear only in the rooms MACHINE names. Prints each
include that breaks a rule and exits 1; usage: check_layers.py [SRC_DIR].
"""
import pathlib
import re
import sys

# The web front-end stands on the desktop's language rule, which it reuses.
LAYERS = {"web": 5, "desktop": 4, "shell": 3, "story": 2, "world": 2, "player": 2, "mobs": 2,
          "records": 1, "platform": 0}
# The platform's rooms ("" is the game-facing calls) and the rooms each may include.
ROOMS = {
    "": {""},
    "rules": {"", "rules"},
    "recording": {"", "rules", "recording"},
    "movie": {"", "movie"},
    "sdl": {"", "rules", "recording", "movie", "sdl"},
    "web": {"", "rules", "recording", "web"},
}
# Machine headers and the only rooms that may include them: SDL in its back-end (the
# recording back-end reads image sizes with SDL_image), FFmpeg in the movie, Emscripten in
# the browser's back-end.
MACHINE = [
    (re.compile(r"SDL_image\.h$"), {"sdl", "recording"}),
    (re.compile(r"SDL"), {"sdl"}),
    (re.compile(r"libav|libsw"), {"movie"}),
    (re.compile(r"emscripten"), {"web"}),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def room_of(parts):
    """The platform room of a path inside platform/ (a folder, or "" for its own files)."""
    return parts[1] if len(parts) > 2 else ""


def machine_problem(folder, room, header):
    for pattern, rooms in MACHINE:
        if pattern.search(header):
            if folder == "platform" and room in rooms:
                return None
            allowed = " or ".join(f"platform/{r}/" for r in sorted(rooms))
            where = f"platform/{room}/" if folder == "platform" and room else f"{folder}/"
            return f"{where} includes <{header}>; only {allowed} may"
    return None


def include_problem(folder, room, header):
    parts = header.split("/")
    target = parts[0] if len(parts) > 1 else folder
    if target == "platform" and len(parts) > 1:
        target_room = room_of(parts)
        if folder == "platform":
            if target_room not in ROOMS:
                return f"includes {header}, a platform room with no line in ROOMS"
            if target_room not in ROOMS[room]:
                return f"platform/{room or '.'} includes {header}, a room it does not stand on"
            return None
        if target_room and folder not in ("desktop", "web"):
            return f"{folder}/ includes {header}; the game sees only the platform's own headers"
        return None
    if target == folder or LAYERS.get(target, 99) < LAYERS[folder]:
        return None
    return f"{folder}/ includes {header}, which is not below it"


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        where = path.relative_to(src)
        folder = where.parts[0] if len(where.parts) > 1 else ""
        if folder not in LAYERS:
            yield f"{path}:1: folder '{folder}' has no layer in {sys.argv[0]}"
            continue
        room = room_of(where.parts) if folder == "platform" else ""
        if folder == "platform" and room not in ROOMS:
            yield f"{path}:1: platform room '{room}' has no line in ROOMS of {sys.argv[0]}"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            problem = (machine_problem(folder, room, header) if bracket == "<"
                       else include_problem(folder, room, header))
            if problem:
                yield f"{path}:{number}: {problem}"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    found = list(problems(src))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
