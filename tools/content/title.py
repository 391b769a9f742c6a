"""Title picture, Image/title.png (640 x 480): drawn at 320 x 240 and doubled, so it
shares the chunky pixels of the sprites.

The game writes "PUSH_Z" at (200, 200) over it: a cream plate keeps that spot calm.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pix import Pen, new, outline, mix, dark, light, save_png, INK
import sprites

TITLE_FONT = ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0)  # Noto Sans CJK JP Bold
W, H = 320, 240
PLATE = (86, 92, 166, 116)  # half-scale box around the PUSH_Z spot (172..332, 184..232)


def sky(img):
    p = Pen(img)
    top, low = (96, 170, 240), (255, 226, 176)
    p.rect(0, 0, W - 1, H - 1, low)
    for y in range(0, 150, 6):
        p.rect(0, y, W - 1, y + 5, mix(top, low, (y / 150) ** 1.4))
    p.ell(258, 14, 296, 52, (255, 240, 170))
    p.ell(263, 19, 291, 47, (255, 250, 214))
    for cx, cy, s in ((40, 30, 1.0), (150, 18, 0.8), (215, 64, 0.7), (120, 126, 0.6)):
        for dx, dy, r in ((0, 0, 10), (12, -5, 12), (25, 0, 9), (12, 3, 10)):
            r = int(r * s)
            x, y = cx + int(dx * s), cy + int(dy * s)
            p.ell(x - r, y - r // 2 - 2, x + r, y + r // 2 + 2, (255, 255, 255))
        p.rect(cx - int(8 * s), cy + int(4 * s), cx + int(34 * s), cy + int(6 * s), (226, 236, 250))


def hills(img):
    p = Pen(img)
    p.ell(-60, 140, 160, 250, (120, 186, 120))
    p.ell(120, 146, 380, 260, (104, 172, 110))
    p.rect(0, 182, W - 1, H - 1, (96, 170, 84))
    rng = np.random.default_rng(7)
    for _ in range(260):
        x, y = int(rng.integers(0, W)), int(rng.integers(184, H))
        p.px(x, y, (80, 150, 72) if rng.integers(2) else (130, 196, 104))
    for _ in range(26):
        x, y = int(rng.integers(0, W)), int(rng.integers(190, H))
        p.px(x, y, [(255, 240, 120), (255, 180, 200), (255, 255, 255)][int(rng.integers(3))])
    p.poly([(232, 196), (252, 196), (300, H), (196, H)], (214, 190, 140))
    p.poly([(236, 196), (248, 196), (280, H), (214, H)], (226, 206, 160))


def tower(p, x0, x1, top, base, roof, flag=None):
    stone, stone_d = (226, 218, 206), (178, 168, 160)
    p.rect(x0, top, x1, base, stone)
    p.rect(x1 - 2, top, x1, base, stone_d)
    for y in range(top + 6, base, 8):
        p.rect(x0, y, x1, y, stone_d)
    cx = (x0 + x1) / 2
    h = (x1 - x0) * 1.2
    p.poly([(x0 - 3, top), (x1 + 3, top), (cx, top - h)], roof)
    p.poly([(cx, top - h), (x1 + 3, top), (cx + 1, top)], dark(roof, 0.8))
    wx = int(cx) - 2
    p.ell(wx, top + 8, wx + 4, top + 16, (60, 50, 80))
    p.rect(wx, top + 12, wx + 4, top + 18, (60, 50, 80))
    if flag:
        fy = int(top - h)
        p.rect(int(cx), fy - 12, int(cx), fy, (90, 80, 80))
        p.poly([(int(cx) + 1, fy - 12), (int(cx) + 11, fy - 9), (int(cx) + 1, fy - 6)], flag)


def castle(img):
    p = Pen(img)
    stone, stone_d = (226, 218, 206), (178, 168, 160)
    tower(p, 206, 236, 60, 160, (70, 100, 190), (230, 60, 70))
    tower(p, 290, 316, 84, 170, (70, 100, 190), (255, 200, 60))
    p.rect(186, 110, 300, 196, stone)
    for x in range(186, 300, 8):
        p.rect(x, 104, x + 4, 110, stone)
    for y in range(118, 196, 8):
        p.rect(186, y, 300, y, stone_d)
    tower(p, 176, 198, 96, 196, (200, 70, 80), (255, 255, 255))
    tower(p, 262, 286, 92, 196, (200, 70, 80), (120, 200, 255))
    p.rect(230, 150, 254, 196, (90, 60, 50))
    p.ell(230, 140, 254, 162, (90, 60, 50))
    p.ell(233, 143, 251, 162, (54, 36, 40))
    p.rect(233, 152, 251, 196, (54, 36, 40))
    for x in range(235, 251, 4):
        p.rect(x, 150, x, 196, (120, 110, 120))
    for x in (208, 270):
        p.ell(x, 122, x + 8, 134, (60, 50, 80))
        p.rect(x, 128, x + 8, 138, (60, 50, 80))
        p.px(x + 2, 126, (255, 230, 150))
    p.rect(186, 196, 300, 198, stone_d)


def lettering(img):
    """コッベル in gold with a thick dark outline, at pixel scale."""
    font = ImageFont.truetype(TITLE_FONT[0], 46, index=TITLE_FONT[1])
    layer = Image.new("L", (W, 90), 0)
    ImageDraw.Draw(layer).text((4, -8), "コッベル", font=font, fill=255)
    mask = np.array(layer) >= 110
    ys, xs = np.nonzero(mask)
    a = np.zeros((90, W, 4), np.uint8)
    a[:, :, 1] = 255
    for y in range(90):
        t = min(1.0, max(0.0, (y - ys.min()) / max(1, ys.max() - ys.min())))
        c = mix((255, 246, 170), (236, 150, 40), t)
        a[y, mask[y]] = c + (255,)
    # a shine line across the upper part of each stroke
    shine = np.zeros_like(mask)
    shine[ys.min() + 6] = True
    a[shine & mask] = (255, 255, 236, 255)
    txt = Image.fromarray(a, "RGBA")
    txt = outline(txt, (120, 50, 20, 255))
    txt = outline(txt, INK, diagonal=True)
    w = xs.max() - xs.min() + 1
    x = 124 - xs.min() - w // 2
    drop = Image.fromarray(np.where(np.array(txt)[:, :, 3:4] > 0, np.array([60, 40, 80, 150], np.uint8),
                                    np.array([0, 255, 0, 0], np.uint8)).astype(np.uint8), "RGBA")
    img.alpha_composite(drop, (x + 3, 12 + 3))
    img.alpha_composite(txt, (x, 12))


def plate(img):
    x0, y0, x1, y1 = PLATE
    p = Pen(img)
    p.rect(x0 + 8, y0 - 10, x0 + 8, y0, (120, 80, 50))
    p.rect(x1 - 8, y0 - 10, x1 - 8, y0, (120, 80, 50))
    p.rect(x0, y0, x1, y1, (120, 80, 50))
    p.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, (252, 244, 222))
    p.rect(x0 + 1, y1 - 2, x1 - 1, y1 - 1, (230, 214, 184))
    for x, y in ((x0 + 2, y0 + 2), (x1 - 3, y0 + 2), (x0 + 2, y1 - 4), (x1 - 3, y1 - 4)):
        p.px(x, y, (200, 160, 100))


def heroes(img):
    kob = sprites.chest("right", lift=0).resize((64, 64), Image.NEAREST)
    img.alpha_composite(kob, (34, 158))
    # a sparkle beside Kobbel and a little soldier keeping the gate
    p = Pen(img)
    for x, y in ((100, 166), (28, 180)):
        p.rect(x, y - 3, x, y + 3, (255, 255, 220))
        p.rect(x - 3, y, x + 3, y, (255, 255, 220))
    guard = sprites.person(sprites.SOLDIER, "down", 0)
    img.alpha_composite(guard, (210, 150))
    maid = sprites.person(sprites.MAID, "left", 1, carry="basket")
    img.alpha_composite(maid, (150, 160))


def build():
    img = new(W, H)
    sky(img)
    hills(img)
    castle(img)
    heroes(img)
    lettering(img)
    plate(img)
    return img.resize((640, 480), Image.NEAREST)


def write(out):
    save_png(build().convert("RGB").convert("RGBA"), f"{out}/Image/title.png")
