"""Checks the generated content the way the game will load it.

Run with Debian's interpreter: /usr/bin/python3 tools/content/check_content.py [content dir]
Exits 1 with a message per failure.
"""
import json
import os
import re
import subprocess
import sys

import numpy as np
from PIL import Image

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
ICONS = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "dist", "icons")
KEY = np.array([0, 255, 0])
failures = []


def fail(what, why):
    failures.append(f"{what}: {why}")


# name, format, size, cell size, what the cells are: "walk" = rows must differ per column
SHEETS = [
    ("Image/takarabako.png", "PNG", (128, 160), (32, 32), "walk"),
    ("Image/koukyuutakarabako.png", "PNG", (128, 160), (32, 32), "walk"),
    ("Image/binn.png", "PNG", (128, 96), (32, 32), "walk"),
    ("Image/dannbo.png", "PNG", (128, 96), (32, 32), "walk"),
    ("Image/heishi.png", "PNG", (128, 256), (32, 64), "walk"),
    ("Image/meido.png", "PNG", (128, 256), (32, 64), "walk"),
    ("Image/meido2.png", "PNG", (128, 256), (32, 64), "walk"),
    ("Image/bikkuri.png", "PNG", None, None, "mark"),
    ("Image/question.bmp", "BMP", None, None, "mark"),
    ("Image/view.png", "PNG", None, None, "cone"),
    ("Image/mapchip.bmp", "BMP", (640, 480), (32, 32), "chips"),
    ("Image/title.png", "PNG", (640, 480), None, "title"),
]


def rgba(path):
    """The pixels as the game sees them: pure green and zero alpha are both see-through."""
    im = Image.open(path)
    a = np.array(im.convert("RGBA")).astype(int)
    visible = a[:, :, 3] > 0
    keyed = np.all(a[:, :, :3] == KEY, axis=2)
    return im, a, visible, keyed


def enclosed(see_through):
    """See-through pixels not connected to the border: holes punched into a sprite."""
    h, w = see_through.shape
    seen = np.zeros_like(see_through)
    stack = [(y, x) for y in range(h) for x in (0, w - 1)] + [(y, x) for x in range(w) for y in (0, h - 1)]
    while stack:
        y, x = stack.pop()
        if 0 <= y < h and 0 <= x < w and see_through[y, x] and not seen[y, x]:
            seen[y, x] = True
            stack += [(y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)]
    return see_through & ~seen


def cells(arr, cw, ch):
    h, w = arr.shape[:2]
    return [arr[y:y + ch, x:x + cw] for y in range(0, h, ch) for x in range(0, w, cw)]


def chip_table():
    text = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    return {int(n): layer for n, layer in re.findall(r"^\| (\d+) \| [^|]+ \| (floor|wall) \|$", text, re.M)}


def check_image(name, fmt, size, cell, kind):
    path = os.path.join(ROOT, name)
    if not os.path.exists(path):
        return fail(name, "missing")
    im, a, visible, keyed = rgba(path)
    if im.format != fmt:
        return fail(name, f"is {im.format}, wants {fmt}")
    if size and im.size != size:
        return fail(name, f"is {im.size[0]}x{im.size[1]}, wants {size[0]}x{size[1]}")
    if fmt == "BMP":
        bits = int.from_bytes(open(path, "rb").read()[28:30], "little")
        if bits != 24:
            fail(name, f"is a {bits}-bit BMP, wants 24-bit")
    solid = visible & ~keyed
    if fmt == "PNG" and np.any(visible & keyed):
        fail(name, "has visible pure-green pixels (they would turn see-through)")
    if kind == "walk":
        cw, ch = cell
        across = im.size[0] // cw
        sheet = cells(np.dstack([a[:, :, :3], solid]), cw, ch)
        for i, c in enumerate(sheet):
            if c[:, :, 3].sum() < 60:
                fail(name, f"cell {i} is (nearly) empty")
            if enclosed(~c[:, :, 3].astype(bool)).any():
                fail(name, f"cell {i} has a see-through hole inside the sprite")
        rows = len(sheet) // across
        for col in range(across):
            first = 0 if ch == 64 else 1  # mob sheets walk on every row; vessels stand on row 0
            frames = [sheet[r * across + col] for r in range(first, rows)]
            for i in range(len(frames)):
                for j in range(i + 1, len(frames)):
                    if np.array_equal(frames[i], frames[j]):
                        fail(name, f"column {col}: walk frames {i} and {j} are the same picture")
    elif kind == "mark":
        if not (24 <= im.size[0] <= 64 and 24 <= im.size[1] <= 64):
            fail(name, f"odd mark size {im.size}")
        if solid.mean() < 0.12:
            fail(name, "mark is too faint to read")
        lum = a[:, :, :3].mean(axis=2)
        if not (np.any(solid & (lum < 70)) and np.any(solid & (lum > 180))):
            fail(name, "mark needs a dark outline and a bright fill to read over any floor")
        if enclosed(~solid).any():
            fail(name, "has a see-through hole inside the mark")
    elif kind == "cone":
        if im.mode != "RGBA":
            fail(name, "needs alpha")
        al = a[:, :, 3]
        top, bottom = al[: al.shape[0] // 4].mean(), al[-al.shape[0] // 4:].mean()
        if not (al.max() < 255 and top > 1.5 * bottom and top > 40):
            fail(name, f"alpha should be translucent and fade from top ({top:.0f}) to bottom ({bottom:.0f})")
        shown = al > 0
        if np.any(a[:, :, 0][shown] < 200) or np.any(a[:, :, 1][shown] < 180):
            fail(name, "cone should be a soft yellow-white")
    elif kind == "chips":
        table = chip_table()
        if not table:
            return fail(name, "no chip table found in content/README.md")
        for n, c in enumerate(cells(keyed, 32, 32)):
            holes = enclosed(c)
            if n == 0 or n not in table:
                if not c.all():
                    fail(name, f"chip {n} should be all pure green ({'see-through' if n == 0 else 'not in the table'})")
            elif table[n] == "floor" and c.any():
                fail(name, f"floor chip {n} has see-through pixels")
            elif table[n] == "wall" and c.all():
                fail(name, f"wall chip {n} is empty")
            elif holes.any():
                fail(name, f"chip {n} has a pure-green hole inside its art")
    elif kind == "title":
        if not np.all(solid):
            fail(name, "title should be opaque")
        spot = a[192:224, 192:310, :3].mean(axis=2)
        if spot.mean() < 190 or spot.std() > 20:
            fail(name, f"the PUSH_Z spot is not light and calm (mean {spot.mean():.0f}, spread {spot.std():.0f})")


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams", path],
                         capture_output=True, text=True)
    return json.loads(out.stdout or "{}")


def decode(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-acodec", "pcm_f32le", "-"],
                         capture_output=True).stdout
    info = probe(path)["streams"][0]
    return np.frombuffer(raw, "<f4").reshape(-1, int(info["channels"])).astype(np.float64), info


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def check_music():
    loud = {}
    for name in ("Music/PXWSummer_Opening.ogg", "Music/area1.ogg"):
        path = os.path.join(ROOT, name)
        if not os.path.exists(path):
            fail(name, "missing")
            continue
        x, info = decode(path)
        if info["codec_name"] != "vorbis" or int(info["sample_rate"]) != 44100 or int(info["channels"]) != 2:
            fail(name, f"wants Ogg Vorbis 44.1 kHz stereo, is {info['codec_name']} {info['sample_rate']} Hz "
                       f"{info['channels']} ch")
            continue
        secs = len(x) / 44100
        if not 40 <= secs <= 90:
            fail(name, f"lasts {secs:.1f} s, wants 40 to 90 s")
        peak = db(np.abs(x).max())
        if peak >= -1:
            fail(name, f"peaks at {peak:.2f} dBFS, wants below -1")
        step = np.abs(np.diff(x, axis=0)).max(axis=1)
        jump = np.abs(x[-1] - x[0]).max()
        if jump > np.percentile(step, 99):
            fail(name, f"loop seam jumps by {jump:.4f} (steps inside the music stay below "
                       f"{np.percentile(step, 99):.4f})")
        edge = 2205
        for where, part in (("start", x[:edge]), ("end", x[-edge:])):
            if db(np.sqrt(np.mean(part ** 2))) < -45:
                fail(name, f"silence at the {where}: the loop would have a gap")
        loud[name] = db(np.sqrt(np.mean(x ** 2)))
    if len(loud) == 2:
        a, b = loud.values()
        if abs(a - b) > 1.5:
            fail("Music", f"loudness differs by {abs(a - b):.1f} dB ({a:.1f} vs {b:.1f} dBFS RMS)")


def check_movie():
    name = "Image/kobb1.mpg"
    path = os.path.join(ROOT, name)
    if not os.path.exists(path):
        return fail(name, "missing")
    info = probe(path)
    fmt = info.get("format", {})
    streams = {s["codec_type"]: s for s in info.get("streams", [])}
    v, a = streams.get("video", {}), streams.get("audio", {})
    if fmt.get("format_name") != "mpeg":
        fail(name, f"is {fmt.get('format_name')}, wants an MPEG program stream")
    if v.get("codec_name") != "mpeg1video" or a.get("codec_name") != "mp2":
        fail(name, f"streams are {v.get('codec_name')} and {a.get('codec_name')}, want mpeg1video and mp2")
    if v.get("r_frame_rate") != "30/1":
        fail(name, f"runs at {v.get('r_frame_rate')} fps, wants 30")
    if not (0 < v.get("width", 0) <= 640 and 0 < v.get("height", 0) <= 480):
        fail(name, f"is {v.get('width')}x{v.get('height')}, wants at most 640x480")
    secs = float(fmt.get("duration", 0))
    if not 5 <= secs <= 10:
        fail(name, f"lasts {secs:.2f} s, wants 5 to 10")
    err = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"], capture_output=True, text=True)
    if err.returncode or err.stderr.strip():
        fail(name, "does not decode cleanly: " + err.stderr.strip()[:200])


def check_icons():
    """Each menu icon is square and clear around Kobbel; from 24 up it is the standing
    sprite of the committed sheet (shadow left out), every pixel a whole k x k block."""
    _, sheet, _, _ = rgba(os.path.join(ROOT, "Image/takarabako.png"))
    cell = sheet[:32, :32]
    ys, xs = np.nonzero(cell[:, :, 3] == 255)
    sprite = cell[ys.min():ys.max() + 1, xs.min():xs.max() + 1].copy()
    sprite[sprite[:, :, 3] != 255] = 0
    for size in (16, 24, 32, 48, 64, 128, 256):
        name = f"icons/{size}.png"
        path = os.path.join(ICONS, f"{size}.png")
        if not os.path.exists(path):
            fail(name, "missing")
            continue
        im = Image.open(path)
        a = np.array(im.convert("RGBA")).astype(int)
        if im.format != "PNG" or im.mode != "RGBA" or im.size != (size, size):
            fail(name, f"{im.format} {im.mode} {im.size}, wanted a {size} x {size} RGBA PNG")
            continue
        if a[:, :, 3].min() != 0:
            fail(name, "no see-through pixel around the picture")
        if size < 24:
            continue
        k = size // max(sprite.shape[:2])
        h, w = sprite.shape[0] * k, sprite.shape[1] * k
        top, left = (size - h) // 2, (size - w) // 2
        expected = np.zeros_like(a)
        expected[top:top + h, left:left + w] = np.kron(sprite, np.ones((k, k, 1), dtype=int))
        if not np.array_equal(a, expected):
            fail(name, f"not the standing sprite enlarged {k} times and centred")


def main():
    for entry in SHEETS:
        check_image(*entry)
    check_icons()
    check_music()
    check_movie()
    if failures:
        print("\n".join("FAIL " + f for f in failures))
        sys.exit(1)
    print("content checks: all passed")


if __name__ == "__main__":
    main()
