#!/bin/bash
# Tiled itself reads what kobbel-tiled writes: with Qt's off-screen platform (no display)
# it loads the tileset and every room, re-saves each room, and its own CSV export of the
# floor and walls layers equals the level files; importing the re-saved rooms gives the
# same level files. Exit 77 means skipped: Tiled is not installed.
# Usage: tiled_app_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
if ! command -v tiled >/dev/null; then
    echo "skipped: tiled is not installed"
    exit 77
fi
export BUILD="$1" SOURCE="$2" QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" WORK="$work"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
tiled --version

exec /usr/bin/python3 - <<'EOF'
import json, os, pathlib, shutil, subprocess, sys

BUILD, SOURCE, WORK = (pathlib.Path(os.environ[k]) for k in ("BUILD", "SOURCE", "WORK"))
MAPS = "マップ"
failed = 0


def fail(message):
    global failed
    failed += 1
    print("FAIL:", message)


def tiled(*args):
    done = subprocess.run(["tiled", *map(str, args)], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr.strip():
        fail(f"tiled {' '.join(map(str, args))}: exit {done.returncode}: {done.stderr.strip()}")


def grid(path):
    return [[int(c) for c in line.split(",")] for line in path.read_bytes().decode().splitlines() if line]


content, project, resaved = WORK / "content", WORK / "project", WORK / "resaved"
shutil.copytree(SOURCE / "content", content)
subprocess.run([BUILD / "kobbel-tiled", "export", content, project], check=True)
resaved.mkdir()
shutil.copy(project / "mapchip.bmp", resaved)

tiled("--export-tileset", "json", project / "mapchip.tsj", resaved / "mapchip.tsj")
sheet = json.loads((resaved / "mapchip.tsj").read_text())
if (sheet["tilecount"], sheet["columns"], sheet["imagewidth"], sheet["transparentcolor"]) != \
        (300, 20, 640, "#00ff00"):
    fail(f"Tiled reads the tileset as {sheet}")

for room in range(7):
    tiled("--export-map", "json", project / f"room{room}.tmj", resaved / f"room{room}.tmj")
    tiled("--export-map", "csv", project / f"room{room}.tmj", WORK / f"room{room}.csv")
    for layer, name in (("floor", "yuka"), ("walls", "map")):
        # Tiled numbers tiles from 0 and writes -1 for no tile; the game's chip 0 is none.
        theirs = [[max(c, 0) for c in row] for row in grid(WORK / f"room{room}_{layer}.csv")]
        if theirs != grid(content / MAPS / f"{name}{room}.csv"):
            fail(f"Tiled's CSV of room {room}'s {layer} layer differs from {name}{room}.csv")

before = {p: p.read_bytes() for p in sorted(content.rglob("*")) if p.is_file()}
done = subprocess.run([BUILD / "kobbel-tiled", "import", resaved, content], capture_output=True,
                      text=True)
after = {p: p.read_bytes() for p in sorted(content.rglob("*")) if p.is_file()}
if done.returncode != 0 or after != before:
    fail(f"importing Tiled's re-saved rooms: exit {done.returncode} {done.stdout} {done.stderr}")
sys.exit(1 if failed else 0)
EOF
