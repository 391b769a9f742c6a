#!/usr/bin/python3
"""Writes the castle's level data from readable room drawings.

Run from anywhere: /usr/bin/python3 tools/levels/make_levels.py
Writes content/マップ/{map,yuka}N.csv, map_connect.csv, event.csv and content/mobs.csv,
with CR LF line ends. Each character of a drawing is one cell: a floor character puts
its floor chip in the floor grid, a wall character puts its wall chip in the wall grid
over the room's own floor. Chip numbers are checked against the chip table in
content/README.md, so a floor chip never lands in a wall grid or the other way round.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
MAPS = CONTENT / "マップ"
COLUMNS, ROWS = 24, 18

# Floor characters: chip of the floor grid (the wall grid stays 0).
FLOOR = {
    "|": 29,  # red carpet runner, vertical
    "=": 30,  # red carpet runner, horizontal
    "+": 24,  # red carpet, centre
    "D": 18,  # open doorway (room passage)
    "S": 16,  # stairs down (room passage)
    "U": 17,  # stairs up (room passage)
}
# Wall characters: chip of the wall grid, drawn over the room's floor.
WALL = {
    "#": 40, "W": 41, "w": 42, "c": 43, "t": 44, "b": 45, "p": 46, "k": 47,
    "d": 48, "L": 49, "X": 50, "h": 51, "m": 52, "f": 53, "I": 54, "P": 55,
    "o": 60, "[": 61, "-": 62, "]": 63, "n": 64, "u": 65, "r": 66, "l": 67,
    "T": 68, "O": 69, "K": 70, "C": 71, "R": 72, "x": 73, "Z": 74,
    "s": 77, "q": 78, "Q": 79, "g": 80, "V": 81, "G": 82, "M": 83, "F": 84,
    "N": 85, ">": 86, "<": 87, "^": 88, "v": 89, "Y": 90, "y": 91, "J": 92,
    "j": 93, "H": 94, "&": 95, "@": 96,
}

# Each room: its plain floor chip ('.') and its drawing, row 0 at the top.
ROOMS = [
    # Room 0, the great hall. Kobbel starts in the foyer at (3, 3) beside the bottle
    # (5, 4). The carpets cross at (11..12, 8..9) between two signposts: up to the
    # throne anteroom, left to the dining hall, right to the storeroom, right and up to
    # the toilet, right and down to the sealed exit, straight down the stairs to the
    # treasury, which a soldier at (13, 16) watches.
    (9, [
        "###########DD#######D###",
        "#WWtWWWbWWW||WWbWWWW|Wt#",
        "#.........#||#######|###",
        "#.........#||#######|###",
        "#.........#||#######|###",
        "#.........#||#######|###",
        "#g.......g#||#######|###",
        "##.......#<||#######|###",
        "D======================D",
        "D......................#",
        "#.........P||v.........#",
        "#..........||..........#",
        "#..P.@.P...||...P..P...#",
        "#..........||..........#",
        "#..........||..........#",
        "#..P...P...||...P..P...#",
        "#..........||..........#",
        "###########S########X###",
    ]),
    # Room 1, the storeroom (the treasure-chest room): aisles of crates and barrels,
    # the cardboard box at (13, 11), the door to the hall at (0, 8) and the kitchen
    # passage to the dining hall at (20, 0).
    (4, [
        "####################D###",
        "#ZZZZxxRRZZZZxxRRZZZ.ZZ#",
        "#......................#",
        "#......................#",
        "#..ZZxx..RRZZ..xxZZ....#",
        "#......................#",
        "#......................#",
        "#..RRZZ..xxRR..ZZxx....#",
        "D......................#",
        "#......................#",
        "#..ZZxx..ZZxx..RRZZ....#",
        "#......................#",
        "#......................#",
        "#..xxRR..ZZZZ..xxRR....#",
        "#......................#",
        "#......................#",
        "#gJJ..HHH......jj...HH.#",
        "########################",
    ]),
    # Room 2, the dining hall: two long tables, the kitchen door at (3, 0) and the
    # double door to the hall at (23, 8..9).
    (5, [
        "###D####################",
        "#hh.hsshhCCWWcWWWcWWWcW#",
        "#......................#",
        "#..nnnnnnnn....nnnnnnn.#",
        "#..[------]....[-----].#",
        "#..uuuuuuuu....uuuuuuu.#",
        "#......................#",
        "#......................#",
        "#g.....................D",
        "#g.....................D",
        "#......................#",
        "#..nnnnnnnn....nnnnnnn.#",
        "#..[------]....[-----].#",
        "#..uuuuuuuu....uuuuuuu.#",
        "#......................#",
        "#......................#",
        "#CC....F....F....F..CC.#",
        "########################",
    ]),
    # Room 3, the anteroom of the throne room: the throne (11, 2) behind a barred arch,
    # two guards, the double door to the hall at (11..12, 17) and the door to the key
    # room at (0, 9).
    (11, [
        "########################",
        "########WWbWWbWW########",
        "########N..T+..N########",
        "########...++...########",
        "#WWWWWWWXXXXXXXXWWWWWWW#",
        "#M.....F........F.....M#",
        "#......................#",
        "#......................#",
        "#..P....P......P....P..#",
        "D......................#",
        "#......................#",
        "#......................#",
        "#..P....P......P....P..#",
        "#......................#",
        "#......................#",
        "#M.........++.........M#",
        "#..........++..........#",
        "###########DD###########",
    ]),
    # Room 4, before the room of the key: the key behind the locked door (17, 5), a
    # soldier in front of it, a maid passing along row 8, the lobby where the maid's
    # scene sets Kobbel down (3, 4) or (9, 4), and the door to the anteroom at (23, 9).
    (1, [
        "########################",
        "#WWbWWWWWbWW#WWWWWWWWW##",
        "#...........#..y.Y.y..##",
        "#...........#.........##",
        "#...........#..V...V..##",
        "#...........#WWWWLWWWW##",
        "#......................#",
        "#......................#",
        "#......................#",
        "#......................D",
        "#......................#",
        "#..g.....g.....g....g..#",
        "#......................#",
        "#.KK.KK.KK.KK.KK.KK.KK.#",
        "#......................#",
        "#.KK.KK.KK.KK.KK.KK.KK.#",
        "#......................#",
        "########################",
    ]),
    # Room 5, the treasury: the luxury chest (4, 5) in a nook between a statue and a
    # suit of armour, a patrolling soldier, the stairs up to the hall at (11, 0).
    (10, [
        "###########U############",
        "#WWWWWWWWWW.WWWWWWWWWWW#",
        "#......................#",
        "#......................#",
        "#..N&N.................#",
        "#..M...................#",
        "#......................#",
        "#..y..y..y.....y..y..y.#",
        "#......................#",
        "#......................#",
        "#..y..y..y.....y..y..y.#",
        "#......................#",
        "#......................#",
        "#.GVV.....@@.....VVG...#",
        "#......................#",
        "#......................#",
        "#......................#",
        "########################",
    ]),
    # Room 6, the toilet: three toilets with a note before them, a cleaning maid, the
    # door to the hall at (11, 17).
    (12, [
        "########################",
        "########################",
        "########################",
        "########################",
        "########################",
        "########################",
        "########################",
        "########################",
        "#######WWmWWWWmW########",
        "#######.O.O.O.qq########",
        "#######.........########",
        "#######.........########",
        "#######.........########",
        "#######.........########",
        "#######jJ.......########",
        "#######.........########",
        "#######.........########",
        "###########D############",
    ]),
]

# fromRoom, fromColumn, fromRow, toRoom, toColumn, toRow: the destination lies one cell
# inside the doorway it leads through.
LINKS = [
    (0, 11, 0, 3, 11, 16), (0, 12, 0, 3, 12, 16),  # hall -> anteroom (double door)
    (3, 11, 17, 0, 11, 1), (3, 12, 17, 0, 12, 1),  # anteroom -> hall
    (0, 0, 8, 2, 22, 8), (0, 0, 9, 2, 22, 9),  # hall -> dining hall (double door)
    (2, 23, 8, 0, 1, 8), (2, 23, 9, 0, 1, 9),  # dining hall -> hall
    (0, 23, 8, 1, 1, 8), (1, 0, 8, 0, 22, 8),  # hall <-> storeroom
    (0, 20, 0, 6, 11, 16), (6, 11, 17, 0, 20, 1),  # hall <-> toilet
    (0, 11, 17, 5, 11, 1), (5, 11, 0, 0, 11, 16),  # hall stairs <-> treasury
    (3, 0, 9, 4, 22, 9), (4, 23, 9, 3, 1, 9),  # anteroom <-> room of the key
    (1, 20, 0, 2, 3, 1), (2, 3, 0, 1, 20, 1),  # storeroom <-> dining hall (kitchen)
]

# room, column, row, story step, window centre y, group.
EVENTS = [
    (0, 3, 3, 0, 320, 0),  # the opening tutorial on the start cell
    (0, 11, 8, 40, 380, 1), (0, 12, 8, 40, 380, 1),  # the signposts at the crossing
    (0, 11, 9, 40, 380, 1), (0, 12, 9, 40, 380, 1),
    (1, 6, 8, 8, 380, 2), (1, 6, 9, 8, 380, 2), (1, 13, 9, 8, 380, 2),  # the box
    (2, 22, 8, 14, 380, 3), (2, 22, 9, 14, 380, 3), (2, 3, 1, 14, 380, 3),  # fried rice
    (3, 11, 16, 17, 380, 4), (3, 12, 16, 17, 380, 4),  # cursing before the throne
    (4, 22, 9, 20, 380, 5),  # the guarded door and the passing maid
    (4, 19, 9, 43, 380, 6), (4, 19, 10, 43, 380, 6),  # hint: ride inside the maid
    (5, 5, 5, 26, 380, 7), (5, 4, 6, 26, 380, 7),  # the luxury chest: time to go home
    (6, 10, 10, 30, 380, 8), (6, 12, 10, 30, 380, 8),  # the note: come as the bottle
]

# Route commands: D U R L walk down/up/right/left, W wait, d u r l face and wait.
COMMANDS = {"D": 0, "U": 1, "R": 2, "L": 3, "W": 4, "d": 5, "u": 6, "r": 7, "l": 8}
SOLDIER, MAID, SECOND_MAID = 0, 1, 2

# room, column, row, speed, kind, route ("R6 D4" walks six cells right, four down).
MOBS = [
    (0, 13, 16, 15, SOLDIER, "l u"),  # turns fast: only a quick body passes the stairs
    (0, 2, 10, 5, MAID, "R6 D4 L6 U4"),  # round the fountain, glancing into row 9
    (1, 4, 5, 5, MAID, "R12 L12"),  # along the storeroom's upper aisle
    (1, 20, 4, 5, SOLDIER, "D8 U8"),  # up and down before the kitchen passage
    (2, 2, 2, 5, MAID, "R9 D4 L9 U4"),  # serving round the upper table
    (2, 13, 7, 5, SECOND_MAID, "R7 L7"),  # watching the way to the hall doors
    (3, 11, 5, 5, SOLDIER, "d3 l d3 r"),  # guard before the barred throne room
    (3, 4, 10, 6, SOLDIER, "R14 L14"),  # across the anteroom
    (6, 8, 13, 5, MAID, "R7 L7"),  # cleaning the toilet
    (5, 6, 3, 5, SOLDIER, "R12 L12"),  # treasury patrol
    (4, 3, 8, 5, MAID, "R11 L11"),  # mob 10: the maid passing by the room of the key
    (4, 17, 6, 5, SOLDIER, "d3 l d3 r"),  # before the locked door of the key
]


def chip_layers():
    """Chip number -> layer word, from the chip table in content/README.md."""
    layers = {}
    text = (CONTENT / "README.md").read_text(encoding="utf-8")
    for number, layer in re.findall(r"^\|\s*(\d+)\s*\|[^|]*\|\s*([a-z]+)", text, re.M):
        layers[int(number)] = layer
    return layers


def parse_route(text):
    route = []
    for word in text.split():
        count = int(word[1:]) if len(word) > 1 else 1
        route += [COMMANDS[word[0]]] * count
    return route


def room_grids(number, floor, drawing):
    if len(drawing) != ROWS or any(len(line) != COLUMNS for line in drawing):
        sys.exit(f"room {number}: the drawing must be {ROWS} lines of {COLUMNS} cells")
    walls = [[0] * COLUMNS for _ in range(ROWS)]
    floors = [[floor] * COLUMNS for _ in range(ROWS)]
    for r, line in enumerate(drawing):
        for c, ch in enumerate(line):
            if ch in FLOOR:
                floors[r][c] = FLOOR[ch]
            elif ch in WALL:
                walls[r][c] = WALL[ch]
            elif ch != ".":
                sys.exit(f"room {number}: unknown cell {ch!r} at ({c}, {r})")
    return walls, floors


def check_layers(layers):
    for chip in [9, 4, 5, 11, 1, 10, 12, *FLOOR.values()]:
        if layers.get(chip) != "floor":
            sys.exit(f"chip {chip} is not a floor chip in the chip table")
    for ch, chip in WALL.items():
        if layers.get(chip) != "wall":
            sys.exit(f"chip {chip} ({ch!r}) is not a wall chip in the chip table")


def write_csv(path, rows):
    path.write_bytes("".join(",".join(map(str, row)) + "\r\n" for row in rows).encode())


def main():
    check_layers(chip_layers())
    MAPS.mkdir(parents=True, exist_ok=True)
    for number, (floor, drawing) in enumerate(ROOMS):
        walls, floors = room_grids(number, floor, drawing)
        write_csv(MAPS / f"map{number}.csv", walls)
        write_csv(MAPS / f"yuka{number}.csv", floors)
    assert len(LINKS) == 18 and len(EVENTS) == 20 and len(MOBS) == 12
    write_csv(MAPS / "map_connect.csv", LINKS)
    write_csv(MAPS / "event.csv", EVENTS)
    rows = []
    for room, column, row, speed, kind, text in MOBS:
        route = parse_route(text)
        assert 1 <= len(route) <= 28, text
        rows.append([room, column * 32, row * 32, speed, kind, 12, len(route)]
                    + route + [4] * (28 - len(route)))
    write_csv(CONTENT / "mobs.csv", rows)


if __name__ == "__main__":
    main()
