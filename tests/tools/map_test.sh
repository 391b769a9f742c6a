#!/bin/bash
# kobbel-map: one room and the whole castle as pictures, with the marks where the level
# data puts them; a damaged content folder and a bad command line are refused.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
export MAP="$1/kobbel-map" CONTENT="$2/content"

exec /usr/bin/python3 - <<'EOF_PY'
import os, pathlib, shutil, subprocess, sys, tempfile
from PIL import Image

MAP, CONTENT = os.environ["MAP"], pathlib.Path(os.environ["CONTENT"])
failed = 0


def check(ok, message):
    global failed
    if not ok:
        failed += 1
        print("FAIL:", message)


with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    subprocess.run([MAP, CONTENT, tmp / "hall.png", "--room", "0"], check=True)
    subprocess.run([MAP, CONTENT, tmp / "castle.png"], check=True)
    hall = Image.open(tmp / "hall.png").convert("RGB")
    check(hall.size == (768, 576), f"one room is 768 x 576, not {hall.size}")
    check(Image.open(tmp / "castle.png").size == (3232, 1296), "the castle sheet's size")
    # The link at (11, 0) of the great hall, the event on the start cell (3, 3), and the
    # route of maid 1, six cells right from (2, 10).
    check(hall.getpixel((11 * 32, 0)) == (0, 255, 255), "no link frame at (11, 0)")
    check(hall.getpixel((3 * 32, 3 * 32)) == (255, 230, 0), "no event frame at (3, 3)")
    check(hall.getpixel((200, 10 * 32 + 16)) == (80, 160, 255), "no route along row 10")

    shutil.copytree(CONTENT, tmp / "content")
    (tmp / "content" / "マップ" / "map3.csv").unlink()
    done = subprocess.run([MAP, tmp / "content", tmp / "x.png"], capture_output=True, text=True)
    check(done.returncode == 1 and done.stderr == "マップ/map3.csv: missing file\n" and not done.stdout,
          f"a missing room: exit {done.returncode}, {done.stdout!r}, {done.stderr!r}")
    done = subprocess.run([MAP, CONTENT, tmp / "x.png", "--room", "7"], capture_output=True)
    check(done.returncode == 2 and not (tmp / "x.png").exists(), "--room 7 is refused")
sys.exit(1 if failed else 0)
EOF_PY
