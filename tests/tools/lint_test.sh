#!/bin/bash
# kobbel-lint: the content folder passes clean, and each fault, made by one change to a
# copy of the content, is named at its file and line. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
export LINT="$1/kobbel-lint" CONTENT="$2/content"

out=$("$LINT" "$CONTENT") || { echo "content does not pass:"; echo "$out"; exit 1; }
[ "$out" = "kobbel-lint: $CONTENT: the level data is clean" ] ||
    { echo "content passes but prints: $out"; exit 1; }

exec /usr/bin/python3 - <<'EOF'
import os, pathlib, shutil, subprocess, sys, tempfile

MAPS = "マップ"


def lines(folder, name):
    return (folder / name).read_bytes().split(b"\r\n")


def set_cells(name, line, cells):
    """Sets cells {index: text} of a line (from 1)."""
    def change(folder):
        rows = lines(folder, name)
        row = rows[line - 1].split(b",")
        for index, text in cells.items():
            row[index] = text.encode("latin-1") if isinstance(text, str) else text
        rows[line - 1] = b",".join(row)
        (folder / name).write_bytes(b"\r\n".join(rows))
    return change


def rewrite(name, edit):
    def change(folder):
        (folder / name).write_bytes(edit((folder / name).read_bytes()))
    return change


def remove(name):
    return lambda folder: (folder / name).unlink()


def both(*changes):
    return lambda folder: [change(folder) for change in changes]


M, EV, LK, MOBS = f"{MAPS}/map", f"{MAPS}/event.csv", f"{MAPS}/map_connect.csv", "mobs.csv"

# One change each, and the line kobbel-lint must print for it.
CASES = [
    (remove(f"{MAPS}/yuka3.csv"), "マップ/yuka3.csv:1: missing file"),
    (rewrite(M + "2.csv", lambda b: b"\r\n".join(b.split(b"\r\n")[1:])),
     "マップ/map2.csv:18: only 17 rows; 18 needed"),
    (rewrite(M + "4.csv", lambda b: b.replace(b",40\r\n", b"\r\n", 1)), "マップ/map4.csv:1: row has 23 cells; 24 needed"),
    (set_cells(f"{MAPS}/yuka1.csv", 3, {1: ",4"}),
     "マップ/yuka1.csv:3: empty cell before cell 1; the game drops it and the cells after it move left"),
    (rewrite(EV, lambda b: b.replace(b"\r\n", b"\n")),
     "マップ/event.csv:1: line break without CR LF (LF or CR alone); the game joins the lines"),
    (rewrite(MOBS, lambda b: b"\xef\xbb\xbf" + b),
     "mobs.csv:1: starts with a UTF-8 byte-order mark; the first cell reads as 0"),
    (set_cells(LK, 1, {5: "16" + ",0" * 500}),
     "マップ/map_connect.csv:1: line is 1014 bytes; the game reads 999 and makes the rest a row of its own"),
    (set_cells(M + "5.csv", 2, {0: b"\x01\xff"}), 'マップ/map5.csv:2: cell 0 is not an integer: "\\x01\\xFF"'),
    (set_cells(MOBS, 1, {3: "99999999999"}), "mobs.csv:1: cell 3 does not fit in 32 bits: 99999999999"),
    (set_cells(M + "0.csv", 1, {0: "300"}), "マップ/map0.csv:1: cell 0 (chip) is 300; it must be 0..299"),
    (set_cells(f"{MAPS}/yuka0.csv", 2, {1: "0"}), "マップ/yuka0.csv:2: cell 1: floor chip 0 leaves the cell black"),
    (set_cells(LK, 1, {3: "7"}), "マップ/map_connect.csv:1: cell 3 (destination room) is 7; it must be 0..6"),
    (set_cells(LK, 1, {4: "24"}), "マップ/map_connect.csv:1: cell 4 (destination column) is 24; it must be 0..23"),
    (set_cells(EV, 2, {3: "45"}), "マップ/event.csv:2: cell 3 (story step) is 45, which opens no text"),
    (set_cells(EV, 1, {4: "460"}), "マップ/event.csv:1: cell 4 (window centre y) is 460; it must be 51..428"),
    (set_cells(MOBS, 2, {4: "3"}), "mobs.csv:2: cell 4 (kind) is 3; it must be 0..2"),
    (set_cells(MOBS, 2, {6: "29"}), "mobs.csv:2: cell 6 (route length) is 29; it must be 1..28"),
    (set_cells(MOBS, 3, {3: "0"}), "mobs.csv:3: cell 3 (speed) is 0; it must be 1.."),
    (set_cells(MOBS, 1, {1: "417"}), "mobs.csv:1: start x and y must be multiples of 32 (a cell's corner)"),
    (set_cells(MOBS, 1, {7: "9"}), "mobs.csv:1: cell 7 (route command) is 9; it must be 0..8"),
    # Level faults: the hall is room 0, the storeroom 1, the anteroom 3, the key room 4.
    (set_cells(LK, 9, {2: "9"}), "マップ/map_connect.csv:9: source (23, 9) of room 0 is a wall cell"),
    (set_cells(LK, 10, {5: "7"}), "マップ/map_connect.csv:10: destination (22, 7) of room 0 is a wall cell"),
    (set_cells(LK, 1, {5: "17"}),
     "マップ/map_connect.csv:1: destination (11, 17) of room 3 is the source of line 3; the player is sent on at once"),
    (set_cells(LK, 17, {0: "3", 1: "12", 2: "2"}),
     "マップ/map_connect.csv:17: source (12, 2) of room 3 cannot be reached by walking from the start"),
    (set_cells(EV, 19, {0: "3", 1: "12", 2: "3"}),
     "マップ/event.csv:19: cell (12, 3) of room 3 cannot be reached by walking from the start"),
    (set_cells(EV, 2, {1: "23", 2: "8"}), "マップ/event.csv:2: cell (23, 8) of room 0 is a link source; the event never fires"),
    (both(set_cells(M + "1.csv", 11, {13: "73"}), set_cells(M + "1.csv", 12, {12: "73", 14: "73"}),
          set_cells(M + "1.csv", 13, {13: "73"})),
     "マップ/map1.csv:12: the cardboard box at (13, 11) cannot be reached by walking from the start"),
    (set_cells(M + "4.csv", 5, {9: "41"}),
     "mobs.csv:11: the maid's scene sets Kobbel down on (9, 4) of room 4, which is blocked"),
    (set_cells(MOBS, 1, {1: "32", 2: "256", 6: "1", 7: "3"}),
     "mobs.csv:1: route leaves the room at (-1, 8) (route entry 0)"),
    (set_cells(MOBS, 2, {7: "1"}), "mobs.csv:2: route crosses a wall at (7, 12) (route entry 8)"),
    (set_cells(MOBS, 2, {1: "0"}), "mobs.csv:2: start (0, 10) is a wall cell"),
    (set_cells(LK, 11, {3: "0", 4: "20", 5: "1"}), "マップ/map6.csv:1: room 6 cannot be reached from the start"),
]

failed = 0
for change, expected in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        folder = pathlib.Path(tmp)
        shutil.copytree(pathlib.Path(os.environ["CONTENT"]) / MAPS, folder / MAPS)
        shutil.copy(pathlib.Path(os.environ["CONTENT"]) / MOBS, folder / MOBS)
        change(folder)
        run = subprocess.run([os.environ["LINT"], tmp], capture_output=True)
        printed = run.stdout.decode("utf-8", "replace").splitlines()
        if run.returncode != 1 or expected not in printed:
            failed += 1
            print(f"expected exit 1 and: {expected}\n  got exit {run.returncode}:", *printed, sep="\n    ")
sys.exit(1 if failed else 0)
EOF
