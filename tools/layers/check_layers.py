#!/usr/bin/python3
"""Checks that the game's folders include one way only.

Each folder of src/ may include its own headers and those of the layers below it:

    web, desktop  ->  shell  ->  story, world, player, mobs  ->  records  ->  platform
    session  ->  shell (the trace session: the web front-end and the tools use it)
    options  ->  shell (the settings text, options screen and pause both front-ends use)

The two front-ends are siblings: neither includes the other, and what they share lies
below them (options, session). The four middle folders
never include one another, so there is no cycle between them. The game's folders see
only the platform's game-facing headers (platform/*.h); its parts (the back-ends and
their rules) are for the platform, the session and the front-ends. Inside the platform
each part includes only the parts PLATFORM_PARTS names, and machine headers appear only
in the parts MACHINE names.

Each quoted include is resolved as the compiler does: first beside the including file,
then in the include folder (SRC_DIR), so a bare name is the including folder's own only
when the file is there; one that is nowhere under SRC_DIR comes from outside the layers
(another tree's header) and is wrong, unless the build generates it (GENERATED). Prints
each include that breaks a rule and exits 1; usage: check_layers.py [SRC_DIR].
"""
import pathlib
import re
import sys

# Front-ends stand level with each other: neither may include the other.
LAYERS = {"web": 5, "desktop": 5, "session": 4, "options": 4, "shell": 3, "story": 2, "world": 2,
          "player": 2, "mobs": 2, "records": 1, "platform": 0}
# The platform's parts ("" is the game-facing calls) and the parts each may include.
PLATFORM_PARTS = {
    "": {"", "rules", "encoding"},
    "rules": {"", "rules"},
    "compositor": {"", "rules", "compositor"},
    "headless": {"", "rules", "headless"},
    "movie": {"", "movie"},
    "sdl": {"", "rules", "compositor", "movie", "sdl"},
    "web": {"", "rules", "compositor", "headless", "web"},
    "windows": {"", "windows"},
    "encoding": {"encoding"},
}
# Headers the build makes, by the name they are included with, and where they belong.
GENERATED = {"cp932_table.h": "platform/encoding/cp932_table.h"}
# Machine headers and the only parts that may include them: SDL in its back-end, FFmpeg
# in the movie, Emscripten in the browser's back-end, Windows' own in platform/windows/.
MACHINE = [
    (re.compile(r"SDL"), {"sdl"}),
    (re.compile(r"libav|libsw"), {"movie"}),
    (re.compile(r"emscripten"), {"web"}),
    (re.compile(r"^(windows|winuser|winnls|shlobj|shellapi|knownfolders)\.h$", re.I), {"windows"}),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def part_of(parts):
    """The platform part of a path inside platform/ (a folder, or "" for its own files)."""
    return parts[1] if len(parts) > 2 else ""


def resolve(src, including, header):
    """The included file's path under src, as the compiler finds it; None when the file
    is not under src. A path with a folder in it that is found nowhere is taken as
    written: the compiler reports a missing file itself."""
    beside = including.parent / header
    if beside.is_file():
        return beside.resolve().relative_to(src.resolve()).as_posix()
    if (src / header).is_file():
        return pathlib.PurePosixPath(header).as_posix()
    if header in GENERATED:
        return GENERATED[header]
    return header if "/" in header else None


def machine_problem(folder, part, header):
    for pattern, parts in MACHINE:
        if pattern.search(header):
            if folder == "platform" and part in parts:
                return None
            allowed = " or ".join(f"platform/{p}/" for p in sorted(parts))
            where = f"platform/{part}/" if folder == "platform" and part else f"{folder}/"
            return f"{where} includes <{header}>; only {allowed} may"
    return None


def include_problem(folder, part, header, resolved):
    if resolved is None:
        return (f"{folder}/ includes {header}, found neither beside it nor in src/: "
                "a header from outside the layers")
    parts = resolved.split("/")
    target = parts[0] if len(parts) > 1 else ""
    if target == "platform":
        target_part = part_of(parts)
        if folder == "platform":
            if target_part not in PLATFORM_PARTS:
                return f"includes {resolved}, a platform part with no line in PLATFORM_PARTS"
            if target_part not in PLATFORM_PARTS[part]:
                return f"platform/{part or '.'} includes {resolved}, a part it does not stand on"
            return None
        if target_part and folder not in ("desktop", "web", "session", "options"):
            return f"{folder}/ includes {resolved}; the game sees only the platform's own headers"
        return None
    if target == folder or LAYERS.get(target, 99) < LAYERS[folder]:
        return None
    return f"{folder}/ includes {resolved}, which is not below it"


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        where = path.relative_to(src)
        folder = where.parts[0] if len(where.parts) > 1 else ""
        if folder not in LAYERS:
            yield f"{path}:1: folder '{folder}' has no layer in {sys.argv[0]}"
            continue
        part = part_of(where.parts) if folder == "platform" else ""
        if folder == "platform" and part not in PLATFORM_PARTS:
            yield f"{path}:1: platform part '{part}' has no line in PLATFORM_PARTS of {sys.argv[0]}"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            problem = (machine_problem(folder, part, header) if bracket == "<"
                       else include_problem(folder, part, header, resolve(src, path, header)))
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
