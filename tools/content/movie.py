"""The cut-scene Image/kobb1.mpg: Kobbel creeps up behind a maid and hops into her
laundry basket, and she carries it off none the wiser.

Frames are drawn at 160 x 120 with the game's own sprites and chips, doubled to
320 x 240, and piped to ffmpeg (MPEG-1 video and MP2 audio in a program stream,
30 fps). The sound is a small MIDI score rendered with fluidsynth plus a few
synthesised effects.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image

import chips
import music
import sprites
from pix import Pen, new

FPS = 30
W, H = 160, 120
FRAMES = 282
RATE = 44100

BARREL_X, BARREL_Y = 124, 52
FLOOR_Y = 40           # top of the 32 x 64 figure cells: feet land near y 102


def chip(n):
    num, name, layer, fn = next(c for c in chips.CHIPS if c[0] == n)
    return chips.draw_chip(num, layer, fn)


def background():
    bg = new(W, H)
    for k, n in enumerate((41, 42, 44, 42, 41)):
        bg.alpha_composite(chip(n), (32 * k, 0))
    for y, n in ((32, 1), (64, 30), (96, 1)):
        for k in range(5):
            bg.alpha_composite(chip(n), (32 * k, y))
    return bg


def maid_x(f):
    if f < 10:
        return 200.0
    if f < 160:
        return 176 - 0.78 * (f - 10)
    if f < 214:
        return 176 - 0.78 * 150
    return 176 - 0.78 * 150 - 2.3 * (f - 214)


def kob_pos(f):
    """Kobbel's top-left, its hop row and whether it is still in sight."""
    if f < 70:
        return BARREL_X, BARREL_Y - 4 + (2 if (f // 20) % 3 == 2 else 0), 0
    if f < 150:
        t = (f - 70) / 80
        x = BARREL_X + (maid_x(f) + 28 - BARREL_X) * t
        y = BARREL_Y + (FLOOR_Y + 34 - BARREL_Y) * min(1.0, t * 2)
        return x, y, 1 + (f // 3) % 4
    return maid_x(f) + 28, FLOOR_Y + 34, 1


def sweat(p, x, y):
    p.rect(x, y, x + 1, y + 2, (150, 200, 255))
    p.px(x, y - 1, (150, 200, 255))


def iris(img, f, cx, cy, start, end):
    if f < start:
        return img
    r = max(0.0, 140 * (1 - (f - start) / (end - start)))
    yy, xx = np.mgrid[0:H, 0:W]
    a = np.array(img)
    a[(xx - cx) ** 2 + (yy - cy) ** 2 > r * r] = (12, 8, 16, 255)
    return Image.fromarray(a, "RGBA")


def frame(f, bg, cache):
    img = bg.copy()
    barrel = cache["barrel"]
    mx = maid_x(f)
    walking = (10 <= f < 160) or f >= 214
    mframe = (f // 8) % 4 if walking else 0
    kx, ky, row = kob_pos(f)
    # Kobbel behind the barrel first, so the barrel hides it
    if f < 150:
        if f < 70:
            img.alpha_composite(cache["kob"][(0, "left")], (int(kx), int(ky)))
        img.alpha_composite(barrel, (BARREL_X, BARREL_Y))
        if f >= 70:
            img.alpha_composite(cache["kob"][(row, "left")], (int(kx), int(ky)))
            if (f // 6) % 2:
                sweat(Pen(img), int(kx) + 26, int(ky) + 4)
    else:
        img.alpha_composite(barrel, (BARREL_X, BARREL_Y))
    # the leap: crouch, arc, shrink into the basket
    if 150 <= f < 176:
        if f < 158:
            img.alpha_composite(cache["kob"][(1, "left")], (int(kx), int(ky)))
        else:
            t = (f - 158) / 18
            bx, by = mx + 2, FLOOR_Y + 43
            x = kx + (bx - kx) * t
            y = ky + (by - ky) * t - 34 * np.sin(np.pi * t)
            size = max(6, int(32 * (1 - 0.7 * t ** 2)))
            k = cache["kob"][(3, "left")].resize((size, size), Image.NEAREST)
            img.alpha_composite(k, (int(x + (32 - size) / 2), int(y + (32 - size) / 2)))
    if walking:
        mframe = (f // 8) % 4
    maid = cache["maid"][mframe]
    # after the catch the basket wobbles and two eyes peek out of the laundry
    if 176 <= f < 230:
        maid = maid.copy()
        p = Pen(maid)
        if (f // 5) % 3 != 2:
            # Kobbel's lid pokes out of the laundry, eyes darting about
            look = (f // 10) % 2
            p.rect(3, 41, 14, 44, (150, 88, 44))
            p.rect(3, 41, 14, 41, (214, 150, 86))
            p.rect(3, 44, 14, 44, (236, 188, 64))
            for ex in (5, 10):
                p.rect(ex, 45, ex + 2, 47, (250, 250, 246))
                p.px(ex + look, 46, (36, 24, 34))
                p.px(ex + look, 47, (36, 24, 34))
    img.alpha_composite(maid, (int(mx), FLOOR_Y + (1 if 176 <= f < 214 and (f // 3) % 2 else 0)))
    if 176 <= f < 180:
        p = Pen(img)
        for k in range(6):
            ang = k * np.pi / 3 + 0.3
            r = 4 + 3 * (f - 176)
            p.rect(int(mx + 9 + r * np.cos(ang)), int(FLOOR_Y + 45 + r * np.sin(ang)),
                   int(mx + 10 + r * np.cos(ang)), int(FLOOR_Y + 46 + r * np.sin(ang)), (255, 255, 255))
    if 180 <= f < 198:
        img.alpha_composite(cache["bikkuri"], (int(mx), FLOOR_Y - 10 - (2 if f < 184 else 0)))
    elif 200 <= f < 214:
        img.alpha_composite(cache["question"], (int(mx), FLOOR_Y - 10))
    if 10 <= f < 150 and (f // 20) % 2 == 0:
        p = Pen(img)  # she hums as she walks
        nx, ny = int(mx) - 2, FLOOR_Y + 8 - (f % 20) // 5
        p.rect(nx + 2, ny, nx + 2, ny + 5, (40, 30, 60))
        p.rect(nx, ny + 4, nx + 2, ny + 6, (40, 30, 60))
        p.rect(nx + 3, ny, nx + 4, ny + 1, (40, 30, 60))
    img = iris(img, f, max(8, mx + 16), FLOOR_Y + 50, 238, 268)
    return img.resize((W * 2, H * 2), Image.NEAREST).convert("RGB")


def sound(path):
    """Sneaky plucks while Kobbel creeps, a boing, a pop, a sting, and a jingle out."""
    s = music.Song(120, 5)          # a beat is 15 frames
    pizz = s.track("pizz", 0, 45, 110, 64, 40)
    bsn = s.track("bassoon", 1, 70, 100, 64, 30)
    hit = s.track("hit", 2, 55, 100, 64, 50)
    glock = s.track("glock", 3, 9, 100, 64, 60)
    drums = s.track("drums", 9, 0, 110, 64, 30)
    beat = lambda f: f / 15.0
    line = [52, 55, 57, 58, 57, 55, 52, 50]
    for k, f in enumerate(range(10, 150, 15)):
        pizz.append((beat(f), 0.3, line[k % 8] + 12, 96))
        bsn.append((beat(f), 0.25, line[k % 8] - 12 if k % 2 == 0 else line[k % 8], 80))
    for f in range(74, 150, 12):
        drums.append((beat(f), 0.1, 76 if (f // 12) % 2 else 77, 80))
    hit.append((beat(180), 0.8, 72, 110))
    drums.append((beat(200), 0.6, 79, 120))
    drums.append((beat(205), 0.6, 78, 110))
    for k, (f, n) in enumerate(((216, 72), (222, 76), (228, 79), (236, 84))):
        glock.append((beat(f), 0.6, n, 100))
        pizz.append((beat(f), 0.3, n - 12, 100))
    bsn.append((beat(236), 0.8, 48, 96))
    with tempfile.TemporaryDirectory() as tmp:
        mid, raw = os.path.join(tmp, "fx.mid"), os.path.join(tmp, "fx.raw")
        s.write_midi(mid, repeats=1)
        subprocess.run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
                        "-T", "raw", "-O", "float", "-E", "little", "-F", raw, music.SF2, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)
    n = int(FRAMES / FPS * RATE)
    out = np.zeros((n, 2))
    out[:min(n, len(x))] = x[:n]

    def add(f, sig):
        i = int(f / FPS * RATE)
        sig = sig[: n - i]
        out[i:i + len(sig)] += sig[:, None]

    t = np.arange(int(0.35 * RATE)) / RATE
    boing = np.sin(2 * np.pi * np.cumsum(220 + 900 * (t / t[-1]) ** 0.7 + 30 * np.sin(2 * np.pi * 18 * t)) / RATE)
    add(158, 0.35 * boing * np.exp(-3 * t))
    t = np.arange(int(0.12 * RATE)) / RATE
    pop = np.sin(2 * np.pi * np.cumsum(900 - 5000 * t) / RATE) * np.exp(-30 * t)
    add(176, 0.5 * pop)
    peak = np.abs(out).max()
    y = np.round(out / peak * 10 ** (-3 / 20) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(y.tobytes())


def write(out):
    bg = background()
    cache = {
        "barrel": chip(72),
        "kob": {(r, face): sprites.chest(face, **sprites.CHEST_POSES[r]) for r in range(5) for face in ("left",)},
        "maid": [sprites.person(sprites.MAID, "left", k, carry="basket") for k in range(4)],
        "bikkuri": sprites.bikkuri(),
        "question": sprites.question(),
    }
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        sound(wav)
        cmd = ["ffmpeg", "-v", "error", "-y", "-threads", "1",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W * 2}x{H * 2}", "-r", str(FPS), "-i", "-",
               "-i", wav, "-map", "0:v", "-map", "1:a", "-map_metadata", "-1",
               "-c:v", "mpeg1video", "-q:v", "2", "-g", "15", "-bf", "0",
               "-c:a", "mp2", "-b:a", "192k", "-ar", str(RATE),
               "-fflags", "+bitexact", "-flags", "+bitexact", "-shortest",
               "-f", "mpeg", f"{out}/Image/kobb1.mpg"]
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for f in range(FRAMES):
            proc.stdin.write(frame(f, bg, cache).tobytes())
        proc.stdin.close()
        if proc.wait() != 0:
            raise SystemExit("ffmpeg failed to make the cut-scene")
