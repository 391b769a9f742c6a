#!/bin/bash
# kobbel-tiled: the castle and small castles come back byte for byte through a Tiled
# project; each damaged project is refused with its one line, exit 1 and the content
# folder untouched; and a room changed in the project is imported, linted and played,
# the change showing in the trace. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
export BUILD="$1" SOURCE="$2"

exec /usr/bin/python3 - <<'EOF'
import copy, json, os, pathlib, shutil, subprocess, sys, tempfile

BUILD, SOURCE = pathlib.Path(os.environ["BUILD"]), pathlib.Path(os.environ["SOURCE"])
TILED, LINT, TRACE = BUILD / "kobbel-tiled", BUILD / "kobbel-lint", BUILD / "kobbel-trace"
MAPS = "マップ"
failed = 0


def fail(message):
    global failed
    failed += 1
    print("FAIL:", message)


def tree(folder):
    """Every file under a folder with its bytes."""
    return {p.relative_to(folder).as_posix(): p.read_bytes()
            for p in sorted(folder.rglob("*")) if p.is_file()}


def run(*args):
    done = subprocess.run([str(a) for a in args], capture_output=True)
    return done.returncode, done.stdout.decode("utf-8", "replace").splitlines(), \
        done.stderr.decode("utf-8", "replace")


def csv(rows):
    return "".join(",".join(str(c) for c in row) + "\r\n" for row in rows).encode()


def small_castle(folder, walls=0, floor=1, links=None, events=None, mobs=None):
    """Images of the real castle and seven rooms of one wall and one floor chip."""
    shutil.copytree(SOURCE / "content" / "Image", folder / "Image")
    (folder / MAPS).mkdir()
    for room in range(7):
        (folder / MAPS / f"map{room}.csv").write_bytes(csv([[walls] * 24] * 18))
        (folder / MAPS / f"yuka{room}.csv").write_bytes(csv([[floor] * 24] * 18))
    (folder / MAPS / "map_connect.csv").write_bytes(csv(links or [[6, 23, 17, 6, 23, 17]] * 18))
    (folder / MAPS / "event.csv").write_bytes(
        csv(events or [[6, 23, 0, 45, 320, 100 + i] for i in range(20)]))
    park = [6, 640, 512, 5, 0, 12, 1, 4] + [4] * 27
    (folder / "mobs.csv").write_bytes(csv(mobs or [park] * 12))


def odd_castle(folder):
    """Every value the files can hold at its edge: far chips, negative steps, odd routes."""
    small_castle(folder, walls=0, floor=0,
                 links=[[i % 7, 23, 17, 6, 0, 0] for i in range(18)],
                 events=[[i % 7, i, 17 - i % 18, -5 - i, 2147483647, -2147483648]
                         for i in range(20)],
                 mobs=[[i % 7, 32 * i, 32 * (17 - i), -3 + i, 7 - i, 0, 1 + 2 * i]
                       + ([9, -1, 0, 5, 2147483647] * 6)[:1 + 2 * i] + [4] * (27 - 2 * i)
                       for i in range(12)])
    # The mobs stand on rows 6..17; the rows above them are walls.
    walls = [[299 if row == 0 else 56] * 24 if row < 6 else [0] * 24 for row in range(18)]
    for room in range(7):
        (folder / MAPS / f"map{room}.csv").write_bytes(csv(walls))


# --- Round trip: export, import into a copy, the same bytes ------------------------------
with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    shutil.copytree(SOURCE / "content", tmp / "castle")
    small_castle(tmp / "small")
    odd_castle(tmp / "odd")
    for name in ["castle", "small", "odd"]:
        content = tmp / name
        before = tree(content)
        status, out, err = run(TILED, "export", content, tmp / f"{name}-project")
        if status != 0 or err:
            fail(f"{name}: export exit {status}: {out} {err}")
            continue
        status, out, err = run(TILED, "import", tmp / f"{name}-project", content)
        if status not in (0, 3) or tree(content) != before:
            fail(f"{name}: import exit {status} or the files changed: {out} {err}")
    status, out, _ = run(TILED, "import", tmp / "castle-project", tmp / "castle")
    if status != 0 or len(out) != 1 or not out[0].startswith("kobbel-tiled: imported "):
        fail(f"the castle's import should lint clean: exit {status}: {out}")

# --- Damaged projects: one line each, exit 1, nothing written -----------------------------
def room_json(folder, room):
    return json.loads((folder / f"room{room}.tmj").read_text())


def edit(room, change):
    def apply(folder):
        data = room_json(folder, room)
        change(data)
        (folder / f"room{room}.tmj").write_text(json.dumps(data))
    return apply


def layer(data, name):
    return next(l for l in data["layers"] if l["name"] == name)


def obj(data, layer_name, n=0):
    return [o for o in layer(data, layer_name)["objects"] if "polyline" not in o][n]


def prop(o, name, value, kind=None):
    p = next(p for p in o["properties"] if p["name"] == name)
    p["value"] = value
    if kind:
        p["type"] = kind


def set_tile(data, name, column, row, tile):
    layer(data, name)["data"][row * 24 + column] = tile


def add_tileset(data, column, row):
    data["tilesets"].append({"firstgid": 301, "source": "other.tsj"})
    set_tile(data, "walls", column, row, 305)


def drop_mob(data):
    layer(data, "mobs")["objects"] = [o for o in layer(data, "mobs")["objects"]
                                      if o["name"] != "soldier 0" and o["name"] != "route of 0"]


def extra_mob(data):
    twin = copy.deepcopy(obj(data, "mobs"))
    prop(twin, "index", 11)
    layer(data, "mobs")["objects"].append(twin)


def move(data, layer_name, x, y):
    o = obj(data, layer_name)
    o["x"], o["y"] = x, y


def remove_file(name):
    return lambda folder: (folder / name).unlink()


def rewrite(room, change):
    def apply(folder):
        path = folder / f"room{room}.tmj"
        path.write_text(change(path.read_text()))
    return apply


CASES = [
    (edit(2, lambda d: d.update(width=25)), "room2.tmj: the map is 25 x 18 tiles; a room is 24 x 18"),
    (edit(2, lambda d: d.update(tilewidth=16)), "room2.tmj: tiles are 16 x 32 pixels; chips are 32 x 32"),
    (edit(1, lambda d: d["layers"].remove(layer(d, "walls"))), "room1.tmj: no tile layer named walls"),
    (edit(1, lambda d: d["layers"].remove(layer(d, "events"))), "room1.tmj: no object layer named events"),
    (edit(3, lambda d: add_tileset(d, 4, 5)),
     "room3.tmj: layer walls, cell (4, 5): tile 305 is from tileset other.tsj, not the chip sheet"),
    (edit(3, lambda d: set_tile(d, "floor", 2, 7, 0x80000000 + 5)),
     "room3.tmj: layer floor, cell (2, 7): the tile is flipped or turned; the game draws chips as they are"),
    (edit(3, lambda d: layer(d, "floor").update(encoding="base64", data="AAAA")),
     "room3.tmj: layer floor: the tiles are stored encoded; set the map's tile layer format to CSV"),
    (edit(0, lambda d: prop(obj(d, "links"), "toRoom", "3", "string")),
     'room0.tmj: layer links, cell (11, 0): property toRoom is not an integer: "3"'),
    (edit(0, lambda d: prop(obj(d, "events"), "step", 1.5, "float")),
     "room0.tmj: layer events, cell (3, 3): property step is not an integer: 1.5"),
    (edit(0, lambda d: prop(obj(d, "mobs"), "route", "8,x")),
     'room0.tmj: layer mobs, cell (13, 16): property route, entry 1 is not an integer: "x"'),
    (edit(0, lambda d: prop(obj(d, "mobs"), "route", ",".join(["4"] * 29))),
     "room0.tmj: layer mobs, cell (13, 16): property route has 29 commands; a route has 1..28"),
    (edit(0, lambda d: prop(obj(d, "links"), "toRoom", 9)),
     "room0.tmj: layer links, cell (11, 0): link to room 9, which does not exist"),
    (edit(0, lambda d: prop(obj(d, "links"), "toColumn", 24)),
     "room0.tmj: layer links, cell (11, 0): link to cell (24, 16), outside room 3"),
    (edit(0, lambda d: prop(obj(d, "links", 1), "index", 0)),
     "room0.tmj: layer links, cell (12, 0): link index 0 is also used in room0.tmj"),
    (edit(0, lambda d: move(d, "events", 800, 0)), "room0.tmj: layer events, object 8: lies outside the room"),
    (edit(0, lambda d: move(d, "mobs", 16, 16)),
     "room0.tmj: layer mobs, cell (0, 0): mob 0 starts on a wall (chip 40)"),
    (edit(0, drop_mob), "{project}: 11 mobs; the castle has exactly 12"),
    (edit(0, extra_mob), "{project}: 13 mobs; the castle has exactly 12"),
    (edit(6, lambda d: layer(d, "links").update(objects=[])),
     "{project}: no link has index 11; the castle has 18, indices 0..17"),
    (rewrite(4, lambda text: text[:200]), "room4.tmj: not a JSON file: parse error at line 11, column 4: "
     "syntax error while parsing object key - invalid string: missing closing quote; last read: '\"t'; "
     "expected string literal"),
    (remove_file("room5.tmj"), "room5.tmj: missing file"),
]

with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    shutil.copytree(SOURCE / "content", tmp / "content")
    run(TILED, "export", tmp / "content", tmp / "good")
    before = tree(tmp / "content")
    for change, expected in CASES:
        project = tmp / "project"
        shutil.rmtree(project, ignore_errors=True)
        shutil.copytree(tmp / "good", project)
        change(project)
        expected = expected.format(project=project)
        status, out, err = run(TILED, "import", project, tmp / "content")
        if status != 1 or out or expected not in err.splitlines():
            fail(f"expected exit 1 and: {expected}\n  got exit {status}: {out} {err}")
        if tree(tmp / "content") != before:
            fail(f"{expected}: the content folder changed")
            shutil.rmtree(tmp / "content")
            shutil.copytree(SOURCE / "content", tmp / "content")

# --- A room changed in the project: imported, linted and played ---------------------------
with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    shutil.copytree(SOURCE / "content", tmp / "content")
    run(TILED, "export", tmp / "content", tmp / "project")

    def change(data):
        set_tile(data, "floor", 4, 3, 13 + 1)  # grass beside the start cell (3, 3)
        maid = next(o for o in layer(data, "mobs")["objects"] if o["name"] == "maid 1")
        prop(maid, "speed", 10)
    edit(0, change)(tmp / "project")
    status, out, err = run(TILED, "import", tmp / "project", tmp / "content")
    if status != 0 or len(out) != 1 or not out[0].endswith("; the level data is clean"):
        fail(f"the changed room should import and lint clean: exit {status}: {out} {err}")
    status, out, _ = run(LINT, tmp / "content")
    if status != 0:
        fail(f"kobbel-lint after the import: exit {status}: {out}")

    def trace(content):
        keys = tmp / "start.keys"
        # Start, then page through the opening message so that the world moves.
        keys.write_text("1 1 z\n" + "".join(f"{f} {f} z\n" for f in range(21, 40, 3)))
        status, out, err = run(TRACE, "--content", content, "--input", keys, "--frames", "120",
                               "--draws")
        if status != 0:
            fail(f"kobbel-trace: exit {status}: {err}")
        return [json.loads(line) for line in out]

    old, new = trace(SOURCE / "content"), trace(tmp / "content")
    grass = {"op": "image", "src": "Image/mapchip.bmp", "cell": 13, "x": 336, "y": 224}
    if grass in old[2]["draws"] or grass not in new[2]["draws"]:
        fail("the grass chip at (4, 3) is not drawn beside Kobbel in the first frame of play")
    if new[-1]["mobs"][1]["speed"] != 10 or old[-1]["mobs"][1]["speed"] != 5:
        fail("the maid's speed is not 10 in the trace")
    # Twice the speed: she is further along her walk to the right.
    if not new[-1]["mobs"][1]["x"] > old[-1]["mobs"][1]["x"] > 64:
        fail(f"the maid is at x {new[-1]['mobs'][1]['x']}, not beyond {old[-1]['mobs'][1]['x']}")

sys.exit(1 if failed else 0)
EOF
