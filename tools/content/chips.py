"""Map chips: Image/mapchip.bmp (20 x 15 chips of 32 x 32, 24-bit BMP) and the chip table.

Floor chips are opaque. Wall-layer chips are drawn over the floor, so what
should show the floor through them is pure green.
"""
import numpy as np
from PIL import Image

from pix import Pen, new, outline, mix, dark, light, speckle, keyed_rgb, rgba, INK

S = 32
FLOOR, WALL = "floor", "wall"

STONE = (128, 124, 138)
STONE_D = (88, 84, 100)
STONE_L = (158, 154, 166)
WOOD = (160, 100, 54)
WOOD_D = (112, 66, 36)
WOOD_L = (190, 128, 74)
RED = (170, 34, 46)
RED_D = (118, 20, 34)
RED_L = (204, 60, 66)
GOLD = (232, 184, 64)
GOLD_D = (168, 118, 40)
GOLD_L = (255, 232, 140)
MARBLE = (232, 228, 222)
MARBLE_V = (184, 180, 192)
WTOP = (64, 56, 82)
WTOP_D = (46, 40, 62)
WTOP_L = (84, 76, 104)
WFACE = (172, 156, 140)
WFACE_D = (118, 104, 96)
WFACE_L = (200, 186, 168)
LEAF = (58, 150, 70)
LEAF_D = (34, 98, 52)
LEAF_L = (120, 196, 96)
IRON = (96, 98, 112)
IRON_L = (160, 164, 178)
BLUE = (54, 84, 168)
BLUE_D = (34, 52, 116)
BLUE_L = (100, 140, 214)
WHITE = (240, 240, 236)
FLAME = (255, 168, 40)
FLAME_L = (255, 236, 120)


# ---------- floors ----------

def flagstones(img, rng, base=STONE, mortar=STONE_D, hi=STONE_L, size=16, moss=0, cracks=0):
    p = Pen(img)
    p.rect(0, 0, 31, 31, mortar)
    for row in range(0, 32, size):
        off = (size // 2) if (row // size) % 2 else 0
        for col in range(-size, 32 + size, size):
            x0 = col + off
            tint = float(rng.uniform(-0.06, 0.06))
            c = tuple(int(min(255, max(0, v * (1 + tint)))) for v in base)
            p.rect(x0 + 1, row + 1, x0 + size - 1, row + size - 1, c)
            p.rect(x0 + 1, row + 1, x0 + size - 2, row + 1, mix(c, hi, 0.6))
            p.rect(x0 + 1, row + 1, x0 + 1, row + size - 2, mix(c, hi, 0.3))
    speckle(img, (0, 0, 31, 31), rng, 26, [dark(base, 0.85), light(base, 0.12)])
    for _ in range(moss):
        x, y = int(rng.integers(2, 29)), int(rng.integers(2, 29))
        p.rect(x, y, x + 1, y, LEAF_D)
        p.px(x + 1, y - 1, LEAF)
    for _ in range(cracks):
        x, y = int(rng.integers(4, 26)), int(rng.integers(4, 26))
        for _k in range(6):
            p.px(x, y, dark(base, 0.55))
            x += int(rng.integers(0, 2))
            y += 1


def stone(img, rng):
    flagstones(img, rng)


def stone_cracked(img, rng):
    flagstones(img, rng, cracks=3)


def stone_mossy(img, rng):
    flagstones(img, rng, moss=7)


def cellar(img, rng):
    flagstones(img, rng, base=(92, 86, 96), mortar=(54, 48, 60), hi=(118, 110, 120), size=8)


def planks(img, rng, base=WOOD, d=WOOD_D, hi=WOOD_L):
    p = Pen(img)
    for i, y in enumerate(range(0, 32, 8)):
        tint = float(rng.uniform(-0.07, 0.07))
        c = tuple(int(min(255, v * (1 + tint))) for v in base)
        p.rect(0, y, 31, y + 7, c)
        p.rect(0, y, 31, y, mix(c, hi, 0.5))
        p.rect(0, y + 7, 31, y + 7, d)
        for _ in range(3):
            gx = int(rng.integers(0, 26))
            gy = y + int(rng.integers(2, 6))
            p.line(gx, gy, gx + int(rng.integers(3, 7)), gy, dark(c, 0.86))
        cut = (i * 13 + 5) % 32
        p.rect(cut, y, cut, y + 6, d)
        p.px(cut - 2 if cut > 2 else cut + 2, y + 3, d)


def wood(img, rng):
    planks(img, rng)


def wood_dark(img, rng):
    planks(img, rng, base=(112, 70, 44), d=(70, 40, 28), hi=(140, 94, 60))


def checker(img, a, b, n=8, grout=None):
    p = Pen(img)
    for y in range(0, 32, n):
        for x in range(0, 32, n):
            c = a if ((x + y) // n) % 2 == 0 else b
            p.rect(x, y, x + n - 1, y + n - 1, c)
            p.rect(x, y, x + n - 1, y, light(c, 0.25))
            if grout:
                p.rect(x + n - 1, y, x + n - 1, y + n - 1, grout)
                p.rect(x, y + n - 1, x + n - 1, y + n - 1, grout)


def kitchen_bw(img, rng):
    checker(img, (236, 232, 220), (58, 56, 70))


def kitchen_terra(img, rng):
    checker(img, (196, 104, 70), (214, 140, 92), grout=(150, 84, 64))
    speckle(img, (0, 0, 31, 31), rng, 20, [(170, 88, 60)])


def marble_tiles(img, rng, veins=2, base=MARBLE):
    p = Pen(img)
    p.rect(0, 0, 31, 31, base)
    for _ in range(veins):
        x, y = int(rng.integers(0, 32)), 0
        while y < 32:
            p.px(x % 32, y, mix(base, MARBLE_V, 0.6))
            x += int(rng.integers(-1, 2))
            y += 1
    p.rect(0, 15, 31, 15, (206, 200, 196))
    p.rect(15, 0, 15, 31, (206, 200, 196))
    p.rect(0, 0, 31, 0, WHITE)
    p.rect(0, 16, 31, 16, WHITE)


def marble(img, rng):
    marble_tiles(img, rng, veins=1)


def marble_veined(img, rng):
    marble_tiles(img, rng, veins=4, base=(226, 218, 214))
    speckle(img, (0, 0, 31, 31), rng, 12, [(200, 170, 150)])


def marble_check(img, rng):
    checker(img, MARBLE, (70, 62, 88), n=16)
    p = Pen(img)
    p.rect(15, 15, 16, 16, GOLD)


def bath_tile(img, rng):
    checker(img, (150, 196, 226), (126, 176, 214), n=8, grout=(232, 240, 244))


def grass(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, (88, 160, 72))
    for _ in range(40):
        x, y = int(rng.integers(0, 31)), int(rng.integers(1, 32))
        c = [(66, 134, 60), (120, 188, 90), (74, 146, 64)][int(rng.integers(3))]
        p.px(x, y, c)
        p.px(x, y - 1, c)
    for _ in range(2):
        x, y = int(rng.integers(3, 28)), int(rng.integers(3, 28))
        p.px(x, y, (250, 236, 120))
        p.px(x + 1, y, (255, 255, 230))


def cobble(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, (96, 88, 84))
    for y in range(0, 32, 8):
        off = 4 if (y // 8) % 2 else 0
        for x in range(-8, 40, 8):
            c = mix((150, 140, 130), (120, 114, 108), float(rng.uniform(0, 1)))
            p.ell(x + off, y, x + off + 6, y + 6, c)
            p.px(x + off + 2, y + 1, light(c, 0.3))


def dirt(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, (150, 116, 78))
    speckle(img, (0, 0, 31, 31), rng, 60, [(128, 96, 64), (172, 140, 96)])
    for _ in range(8):
        x, y = int(rng.integers(0, 28)), int(rng.integers(0, 31))
        p.line(x, y, x + 3, y + int(rng.integers(-1, 2)), (214, 188, 110))


def stairs_down(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, (30, 24, 34))
    for i in range(5):
        y = 2 + i * 6
        c = mix(STONE_L, (50, 44, 56), i / 5)
        p.rect(2 + i, y, 29 - i, y + 4, c)
        p.rect(2 + i, y, 29 - i, y, light(c, 0.3))
    p.rect(0, 0, 1, 31, STONE_D)
    p.rect(30, 0, 31, 31, STONE_D)


def stairs_up(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, STONE_D)
    for i in range(5):
        y = 26 - i * 6
        c = mix((96, 92, 104), STONE_L, i / 4)
        p.rect(2, y, 29, y + 5, c)
        p.rect(2, y, 29, y, light(c, 0.4))
        p.rect(2, y + 5, 29, y + 5, dark(c, 0.7))
    p.rect(0, 0, 1, 31, WTOP)
    p.rect(30, 0, 31, 31, WTOP)


def doorway(img, rng):
    planks(img, rng)
    p = Pen(img)
    p.rect(0, 0, 31, 5, (84, 52, 30))
    p.rect(0, 26, 31, 31, (84, 52, 30))
    p.rect(0, 0, 31, 0, (60, 36, 22))
    p.rect(4, 10, 27, 21, (120, 44, 44))
    p.rect(5, 11, 26, 20, (156, 64, 56))
    for x in range(6, 26, 3):
        p.px(x, 15, (190, 110, 80))
        p.px(x + 1, 16, (190, 110, 80))


def arch_passage(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, WFACE_D)
    p.ell(3, 1, 28, 24, WFACE_L)
    p.rect(3, 12, 28, 31, WFACE_L)
    p.ell(5, 3, 26, 22, (24, 18, 30))
    p.rect(5, 12, 26, 31, (24, 18, 30))
    for i in range(4):
        p.rect(6, 20 + i * 3, 25, 21 + i * 3, mix((24, 18, 30), STONE, i / 4))
    p.px(15, 2, GOLD)
    p.px(16, 2, GOLD)


# ---------- carpets and rugs ----------

def carpet_piece(img, rng, top=False, bottom=False, left=False, right=False):
    p = Pen(img)
    p.rect(0, 0, 31, 31, RED)
    for y in range(2, 32, 8):
        for x in range(2, 32, 8):
            xx = x + (4 if (y // 8) % 2 else 0)
            p.px(xx % 32, y + 1, RED_L)
            p.px((xx + 1) % 32, y, RED_D)
            p.px((xx + 1) % 32, y + 2, RED_D)
            p.px((xx + 2) % 32, y + 1, RED_D)
            p.px((xx + 1) % 32, y + 1, GOLD_D)

    def band(x0, y0, x1, y1, vertical):
        p.rect(x0, y0, x1, y1, RED_D)
        if vertical:
            p.rect(x0 + 2, y0, x0 + 3, y1, GOLD)
            p.rect(x0 + 2, y0, x0 + 2, y1, GOLD_L)
        else:
            p.rect(x0, y0 + 2, x1, y0 + 3, GOLD)
            p.rect(x0, y0 + 2, x1, y0 + 2, GOLD_L)

    if top:
        band(0, 0, 31, 5, False)
        p.rect(0, 0, 31, 0, (80, 12, 24))
    if bottom:
        band(0, 26, 31, 31, False)
        p.rect(0, 31, 31, 31, (80, 12, 24))
    if left:
        band(0, 0, 5, 31, True)
        p.rect(0, 0, 0, 31, (80, 12, 24))
    if right:
        band(26, 0, 31, 31, True)
        p.rect(31, 0, 31, 31, (80, 12, 24))
    # corners: redraw the gold so the two bands meet cleanly
    for (on1, on2, cx, cy) in ((top, left, 2, 2), (top, right, 28, 2), (bottom, left, 2, 28), (bottom, right, 28, 28)):
        if on1 and on2:
            p.rect(cx - 2, cy - 2, cx + 3, cy + 3, RED_D)
            p.rect(cx, cy, cx + 1, cy + 1, GOLD_L)


def carpet(**kw):
    return lambda img, rng: carpet_piece(img, rng, **kw)


def rug(corner):
    """A 2 x 2 round blue rug on wood; corner 0..3 = TL, TR, BL, BR."""
    def draw(img, rng):
        planks(img, rng)
        big = new(64, 64)
        q = Pen(big)
        q.ell(2, 4, 61, 59, (230, 210, 150))
        q.ell(4, 6, 59, 57, BLUE)
        q.ell(10, 12, 53, 51, BLUE_D)
        q.ell(13, 15, 50, 48, (214, 196, 120))
        q.ell(15, 17, 48, 46, BLUE_L)
        q.ell(25, 27, 38, 36, (230, 210, 150))
        q.ell(28, 30, 35, 33, RED)
        for k in range(8):
            ang = k * np.pi / 4
            x = 32 + 19 * np.cos(ang)
            y = 32 + 18 * np.sin(ang)
            q.rect(int(x) - 1, int(y) - 1, int(x) + 1, int(y) + 1, (214, 196, 120))
        big = outline(big, (70, 44, 30, 255))
        ox, oy = 32 * (corner % 2), 32 * (corner // 2)
        img.alpha_composite(big.crop((ox, oy, ox + 32, oy + 32)))
    return draw


# ---------- walls ----------

def wall_top(img, rng):
    p = Pen(img)
    p.rect(0, 0, 31, 31, WTOP)
    for y in range(0, 32, 8):
        off = 8 if (y // 8) % 2 else 0
        p.rect(0, y, 31, y, WTOP_D)
        for x in range(off, 32, 16):
            p.rect(x, y, x, y + 7, WTOP_D)
    speckle(img, (0, 0, 31, 31), rng, 18, [WTOP_L, WTOP_D])


def bricks(img, rng, base=WFACE, d=WFACE_D, hi=WFACE_L):
    p = Pen(img)
    p.rect(0, 0, 31, 31, d)
    for y in range(0, 32, 8):
        off = 8 if (y // 8) % 2 else 0
        for x in range(off - 16, 32, 16):
            tint = float(rng.uniform(-0.06, 0.06))
            c = tuple(int(min(255, v * (1 + tint))) for v in base)
            p.rect(x + 1, y + 1, x + 15, y + 7, c)
            p.rect(x + 1, y + 1, x + 15, y + 1, mix(c, hi, 0.7))
    p.rect(0, 0, 31, 1, WTOP_L)
    p.rect(0, 29, 31, 31, dark(d, 0.7))


def wall_face(img, rng):
    bricks(img, rng)


def window(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.rect(7, 4, 24, 27, WFACE_L)
    p.ell(7, 2, 24, 16, WFACE_L)
    p.ell(9, 4, 22, 14, (120, 180, 230))
    p.rect(9, 9, 22, 25, (120, 180, 230))
    p.rect(9, 18, 22, 25, (150, 204, 240))
    p.rect(15, 4, 16, 25, IRON)
    p.rect(9, 14, 22, 14, IRON)
    p.px(11, 8, WHITE)
    p.px(12, 7, WHITE)
    p.px(19, 17, WHITE)
    p.rect(6, 26, 25, 28, WFACE_L)
    p.rect(6, 28, 25, 28, WFACE_D)


def window_curtain(img, rng):
    window(img, rng)
    p = Pen(img)
    p.poly([(6, 3), (14, 3), (9, 27), (6, 27)], RED)
    p.poly([(17, 3), (25, 3), (25, 27), (22, 27)], RED)
    p.line(7, 5, 7, 26, RED_L)
    p.line(24, 5, 24, 26, RED_D)
    p.rect(5, 2, 26, 3, GOLD)


def torch_wall(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.ell(8, 2, 23, 17, mix(WFACE, FLAME, 0.35))
    p.rect(14, 14, 17, 24, WOOD_D)
    p.rect(12, 12, 19, 14, IRON)
    p.rect(13, 22, 18, 24, IRON)
    p.ell(12, 4, 19, 13, FLAME)
    p.ell(14, 6, 17, 12, FLAME_L)
    p.px(15, 3, FLAME)


def banner(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.rect(7, 2, 24, 3, GOLD_D)
    p.poly([(8, 4), (23, 4), (23, 26), (15, 22), (8, 26)], RED)
    p.rect(9, 4, 9, 23, RED_L)
    p.poly([(15, 8), (19, 12), (15, 16), (11, 12)], GOLD)
    p.px(15, 12, GOLD_L)


def painting(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.rect(5, 5, 26, 24, GOLD_D)
    p.rect(6, 6, 25, 23, GOLD)
    p.rect(8, 8, 23, 21, (120, 180, 220))
    p.rect(8, 16, 23, 21, (90, 150, 80))
    p.ell(17, 9, 21, 13, (255, 230, 120))
    p.poly([(9, 17), (13, 12), (17, 17)], (70, 120, 70))
    # a tiny chest in the picture: the castle's old treasure
    p.rect(11, 18, 14, 20, WOOD)
    p.rect(11, 18, 14, 18, GOLD)


def shield_swords(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.line(6, 4, 25, 25, IRON_L, 2)
    p.line(25, 4, 6, 25, IRON_L, 2)
    p.rect(5, 23, 8, 26, WOOD_D)
    p.rect(23, 23, 26, 26, WOOD_D)
    p.poly([(10, 7), (21, 7), (21, 15), (15, 23), (10, 15)], BLUE)
    p.poly([(15, 7), (21, 7), (21, 15), (15, 23)], BLUE_D)
    p.rect(14, 9, 16, 17, GOLD)
    p.rect(12, 11, 18, 12, GOLD)


def door(img, rng, locked=False):
    bricks(img, rng)
    p = Pen(img)
    p.rect(4, 3, 27, 31, WFACE_L)
    p.ell(4, 0, 27, 14, WFACE_L)
    p.ell(6, 2, 25, 14, WOOD_D)
    p.rect(6, 8, 25, 31, WOOD_D)
    for x in range(7, 25, 5):
        p.rect(x, 5 if 10 < x < 21 else 8, x + 3, 31, WOOD)
        p.rect(x, 9, x, 31, WOOD_L)
    p.rect(6, 12, 25, 13, IRON)
    p.rect(6, 24, 25, 25, IRON)
    if locked:
        p.rect(6, 17, 25, 19, IRON)
        p.ell(12, 15, 19, 22, (60, 60, 72))
        p.ell(13, 11, 18, 18, IRON_L)
        p.ell(14, 13, 17, 17, WOOD_D)
        p.rect(12, 16, 19, 23, GOLD)
        p.rect(12, 16, 19, 16, GOLD_L)
        p.rect(15, 18, 16, 19, INK)
        p.px(15, 20, INK)
    else:
        p.ell(20, 17, 22, 19, GOLD)
        p.px(20, 17, GOLD_L)


def door_closed(img, rng):
    door(img, rng)


def door_locked(img, rng):
    door(img, rng, locked=True)


def portcullis(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.rect(4, 3, 27, 31, WFACE_L)
    p.ell(4, 0, 27, 14, WFACE_L)
    p.ell(6, 2, 25, 14, (24, 18, 30))
    p.rect(6, 8, 25, 31, (24, 18, 30))
    for x in range(7, 26, 4):
        p.rect(x, 3, x + 1, 31, IRON)
        p.rect(x, 3, x, 31, IRON_L)
    for y in (11, 20, 28):
        p.rect(6, y, 25, y + 1, IRON)


def kitchen_shelf(img, rng):
    bricks(img, rng, base=(200, 180, 150), d=(140, 120, 100), hi=(226, 210, 186))
    p = Pen(img)
    for y in (12, 25):
        p.rect(2, y, 29, y + 2, WOOD)
        p.rect(2, y, 29, y, WOOD_L)
    p.ell(4, 5, 10, 12, (196, 96, 60))
    p.rect(6, 4, 8, 5, (150, 70, 44))
    p.ell(12, 6, 18, 12, (220, 220, 210))
    p.rect(21, 3, 26, 12, (120, 160, 200))
    p.rect(22, 3, 25, 4, WOOD)
    p.ell(4, 18, 12, 25, IRON)
    p.rect(12, 20, 15, 21, IRON)
    p.ell(17, 19, 22, 25, (230, 200, 120))
    p.ell(23, 19, 28, 25, (200, 70, 60))


def mirror_wall(img, rng):
    bricks(img, rng, base=(170, 200, 214), d=(120, 150, 170), hi=(210, 230, 240))
    p = Pen(img)
    p.ell(8, 3, 23, 26, GOLD_D)
    p.ell(9, 4, 22, 25, (190, 220, 236))
    p.line(12, 8, 15, 6, WHITE)
    p.line(12, 11, 17, 7, WHITE)


def fireplace(img, rng):
    bricks(img, rng)
    p = Pen(img)
    p.rect(2, 6, 29, 31, (150, 140, 150))
    p.rect(1, 5, 30, 8, STONE_L)
    p.rect(6, 11, 25, 31, (30, 20, 24))
    p.ell(8, 17, 23, 31, FLAME)
    p.ell(11, 21, 20, 31, FLAME_L)
    p.rect(7, 28, 24, 30, WOOD_D)


def pillar(img, rng, base=STONE, hi=STONE_L, d=STONE_D):
    p = Pen(img)
    p.rect(3, 23, 28, 30, d)
    p.rect(3, 23, 28, 24, base)
    p.rect(7, 6, 24, 24, base)
    for x, c in ((8, hi), (9, hi), (12, light(base, 0.15)), (19, dark(base, 0.85)), (22, d), (23, d)):
        p.rect(x, 6, x, 23, c)
    p.rect(4, 1, 27, 6, base)
    p.rect(4, 1, 27, 2, hi)
    p.rect(4, 6, 27, 6, d)


def pillar_stone(img, rng):
    pillar(img, rng)


def pillar_marble(img, rng):
    pillar(img, rng, base=MARBLE, hi=WHITE, d=(170, 164, 176))
    Pen(img).rect(4, 2, 27, 2, GOLD)


def stone_block(img, rng):
    p = Pen(img)
    p.rect(1, 3, 30, 30, STONE_D)
    p.rect(1, 3, 30, 20, STONE)
    p.rect(1, 3, 30, 4, STONE_L)
    p.rect(15, 21, 15, 30, (70, 66, 80))
    speckle(img, (2, 5, 29, 29), rng, 14, [STONE_L, STONE_D])


# ---------- furniture ----------

def table_top(p, x0, x1, cloth=True):
    p.rect(x0, 6, x1, 21, WOOD)
    p.rect(x0, 6, x1, 7, WOOD_L)
    p.rect(x0, 19, x1, 21, WOOD_D)
    if cloth:
        p.rect(x0, 8, x1, 18, (236, 232, 222))
        p.rect(x0, 17, x1, 18, (206, 200, 192))


def table_round(img, rng):
    p = Pen(img)
    p.rect(14, 20, 17, 28, WOOD_D)
    p.rect(10, 27, 21, 29, WOOD_D)
    p.ell(3, 4, 28, 22, WOOD_D)
    p.ell(3, 3, 28, 20, WOOD)
    p.ell(6, 5, 25, 17, WOOD_L)
    p.ell(9, 6, 22, 16, WOOD)
    p.ell(12, 8, 19, 13, WHITE)
    p.ell(13, 9, 18, 12, (210, 80, 70))


def table_long(part):
    def draw(img, rng):
        p = Pen(img)
        x0 = 3 if part == 0 else 0
        x1 = 28 if part == 2 else 31
        p.rect(x0, 6, x1, 23, WOOD_D)
        table_top(p, x0, x1)
        if part == 0:
            p.rect(4, 22, 6, 29, WOOD_D)
        if part == 2:
            p.rect(25, 22, 27, 29, WOOD_D)
        if part == 1:
            p.ell(11, 9, 20, 16, WHITE)
            p.ell(13, 10, 18, 14, (200, 150, 80))
            p.rect(24, 8, 25, 14, GOLD)
            p.ell(23, 7, 26, 9, GOLD_L)
        else:
            cx = 16
            p.ell(cx - 4, 10, cx + 4, 16, (230, 230, 224))
            p.ell(cx - 2, 11, cx + 2, 14, (240, 120, 90))
    return draw


def chair(facing):
    def draw(img, rng):
        p = Pen(img)
        # seat, legs, back rest on the side away from where the sitter looks
        p.rect(9, 13, 22, 24, WOOD_D)
        p.rect(9, 24, 10, 29, WOOD_D)
        p.rect(21, 24, 22, 29, WOOD_D)
        p.rect(10, 13, 21, 22, RED)
        p.rect(10, 13, 21, 14, RED_L)
        if facing == "down":
            p.rect(9, 2, 22, 13, WOOD)
            p.rect(9, 2, 22, 3, WOOD_L)
            p.rect(12, 5, 19, 11, RED)
        elif facing == "up":
            p.rect(9, 19, 22, 27, WOOD)
            p.rect(9, 19, 22, 20, WOOD_L)
            p.rect(12, 21, 19, 26, WOOD_D)
        elif facing == "right":
            p.rect(6, 4, 10, 27, WOOD)
            p.rect(6, 4, 7, 27, WOOD_L)
        else:
            p.rect(21, 4, 25, 27, WOOD)
            p.rect(24, 4, 25, 27, WOOD_D)
    return draw


def throne(img, rng):
    p = Pen(img)
    p.rect(4, 18, 27, 30, GOLD_D)
    p.rect(5, 3, 26, 20, GOLD)
    p.ell(5, 0, 26, 10, GOLD)
    p.rect(8, 5, 23, 19, RED)
    p.ell(8, 2, 23, 10, RED)
    p.rect(9, 5, 10, 19, RED_L)
    p.px(15, 1, (200, 40, 60))
    p.px(16, 1, (255, 120, 140))
    p.rect(3, 15, 7, 27, GOLD)
    p.rect(24, 15, 28, 27, GOLD)
    p.rect(3, 15, 7, 15, GOLD_L)
    p.rect(24, 15, 28, 15, GOLD_L)
    p.rect(8, 19, 23, 27, RED)
    p.rect(8, 19, 23, 20, RED_L)
    p.rect(8, 27, 23, 29, GOLD_D)
    p.px(5, 4, (80, 120, 230))
    p.px(26, 4, (80, 120, 230))


def toilet(img, rng):
    p = Pen(img)
    p.rect(8, 2, 23, 11, WHITE)
    p.rect(8, 2, 23, 3, (255, 255, 255))
    p.rect(8, 10, 23, 11, (200, 204, 210))
    p.rect(13, 4, 18, 5, IRON_L)
    p.ell(7, 10, 24, 29, (208, 212, 218))
    p.ell(7, 10, 24, 28, WHITE)
    p.ell(10, 13, 21, 26, (140, 190, 220))
    p.ell(12, 15, 19, 23, (110, 164, 206))


def bookshelf(img, rng):
    p = Pen(img)
    p.rect(2, 0, 29, 30, WOOD_D)
    p.rect(2, 0, 29, 1, WOOD_L)
    cols = [(170, 40, 50), (50, 90, 170), (60, 130, 80), (200, 160, 60), (120, 60, 140), (220, 220, 200)]
    for y0 in (3, 12, 21):
        p.rect(4, y0, 27, y0 + 7, (60, 36, 24))
        x = 4
        while x < 27:
            w = int(rng.integers(2, 4))
            h = int(rng.integers(5, 8))
            c = cols[int(rng.integers(len(cols)))]
            p.rect(x, y0 + 7 - h + 1, min(27, x + w - 1), y0 + 7, c)
            p.rect(x, y0 + 7 - h + 1, x, y0 + 7, light(c, 0.3))
            x += w
        p.rect(3, y0 + 8, 28, y0 + 8, WOOD)


def cupboard(img, rng):
    p = Pen(img)
    p.rect(2, 0, 29, 30, WOOD)
    p.rect(2, 0, 29, 1, WOOD_L)
    p.rect(4, 3, 27, 14, (70, 44, 30))
    for x in (5, 12, 19):
        p.ell(x, 4, x + 6, 12, WHITE)
        p.ell(x + 2, 6, x + 4, 10, (120, 160, 220))
    p.rect(4, 16, 15, 28, WOOD_D)
    p.rect(16, 16, 27, 28, WOOD_D)
    p.rect(5, 17, 14, 27, WOOD)
    p.rect(17, 17, 26, 27, WOOD)
    p.px(13, 22, GOLD)
    p.px(18, 22, GOLD)


def barrel(img, rng):
    p = Pen(img)
    p.ell(6, 18, 25, 30, (110, 68, 40))
    p.rect(6, 9, 25, 24, (140, 88, 48))
    for x, c in ((8, WOOD_L), (12, WOOD), (19, (120, 74, 40)), (23, (100, 60, 34))):
        p.rect(x, 9, x + 1, 26, c)
    p.rect(6, 13, 25, 14, IRON)
    p.rect(6, 22, 25, 23, IRON)
    p.ell(6, 3, 25, 15, (120, 76, 42))
    p.ell(8, 5, 23, 13, (176, 120, 70))
    p.line(10, 9, 21, 9, (140, 90, 50))


def crate_at(p, x0, y0, w, h):
    p.rect(x0, y0, x0 + w - 1, y0 + h - 1, (176, 130, 74))
    p.rect(x0, y0, x0 + w - 1, y0 + 1, (206, 164, 104))
    p.rect(x0, y0 + h - 2, x0 + w - 1, y0 + h - 1, (120, 82, 44))
    p.rect(x0, y0, x0 + 1, y0 + h - 1, (140, 98, 54))
    p.rect(x0 + w - 2, y0, x0 + w - 1, y0 + h - 1, (140, 98, 54))
    p.line(x0 + 2, y0 + 2, x0 + w - 3, y0 + h - 3, (140, 98, 54), 2)


def crate(img, rng):
    crate_at(Pen(img), 4, 4, 24, 25)


def crates(img, rng):
    p = Pen(img)
    crate_at(p, 1, 13, 16, 17)
    crate_at(p, 15, 15, 16, 15)
    crate_at(p, 7, 1, 16, 14)


def bed(part):
    def draw(img, rng):
        p = Pen(img)
        if part == 0:
            p.rect(3, 1, 28, 31, WOOD_D)
            p.rect(3, 1, 28, 4, WOOD)
            p.rect(5, 6, 26, 31, WHITE)
            p.ell(7, 7, 24, 16, (250, 250, 246))
            p.ell(8, 8, 23, 15, (226, 226, 236))
            p.rect(5, 20, 26, 31, BLUE)
            p.rect(5, 20, 26, 22, WHITE)
        else:
            p.rect(3, 0, 28, 28, WOOD_D)
            p.rect(5, 0, 26, 24, BLUE)
            p.rect(5, 0, 6, 24, BLUE_L)
            p.rect(3, 25, 28, 30, WOOD)
            p.rect(3, 25, 28, 25, WOOD_L)
            for x in range(8, 24, 5):
                p.px(x, 10, GOLD)
    return draw


def stove(img, rng):
    p = Pen(img)
    p.rect(2, 4, 29, 30, (70, 70, 82))
    p.rect(2, 4, 29, 5, IRON_L)
    p.ell(5, 7, 14, 14, (40, 40, 48))
    p.ell(17, 7, 26, 14, (40, 40, 48))
    p.ell(6, 8, 13, 13, (200, 60, 40))
    p.rect(6, 18, 25, 28, (40, 34, 40))
    p.rect(8, 22, 23, 27, FLAME)
    p.rect(10, 24, 21, 27, FLAME_L)
    p.rect(6, 17, 25, 17, IRON_L)
    p.ell(18, 4, 25, 10, (150, 150, 160))


def sink(img, rng):
    p = Pen(img)
    p.rect(2, 6, 29, 29, (210, 200, 180))
    p.rect(2, 6, 29, 7, WHITE)
    p.rect(5, 10, 26, 22, (160, 170, 180))
    p.rect(6, 11, 25, 21, (130, 180, 220))
    p.rect(14, 2, 17, 10, IRON_L)
    p.rect(14, 2, 17, 2, WHITE)
    p.rect(2, 24, 29, 29, WOOD)


def cauldron(img, rng):
    p = Pen(img)
    p.rect(6, 24, 9, 30, (40, 40, 48))
    p.rect(22, 24, 25, 30, (40, 40, 48))
    p.ell(3, 8, 28, 29, (56, 56, 68))
    p.ell(4, 6, 27, 16, (70, 70, 84))
    p.ell(6, 7, 25, 15, (230, 160, 70))
    p.ell(9, 9, 14, 12, (250, 210, 120))
    p.ell(18, 10, 21, 13, (200, 110, 60))
    p.line(24, 4, 18, 12, WOOD_L, 2)


# ---------- decoration ----------

def pot(p, y0=22):
    p.rect(10, y0, 21, 30, (190, 100, 60))
    p.rect(9, y0, 22, y0 + 2, (214, 128, 82))
    p.rect(18, y0 + 3, 20, 29, (160, 80, 50))


def plant(img, rng):
    p = Pen(img)
    pot(p)
    for (x, y, r) in ((16, 12, 7), (10, 15, 5), (22, 15, 5), (13, 7, 4), (19, 6, 4)):
        p.ell(x - r, y - r, x + r, y + r, LEAF_D)
        p.ell(x - r + 1, y - r, x + r - 2, y + r - 2, LEAF)
        p.px(x - 1, y - r + 2, LEAF_L)


def flowers(img, rng):
    p = Pen(img)
    p.rect(9, 24, 22, 30, WOOD_D)
    p.rect(8, 22, 23, 24, WOOD)
    p.ell(11, 13, 20, 23, (80, 120, 200))
    p.ell(12, 14, 15, 18, (140, 180, 240))
    p.rect(13, 9, 18, 13, (80, 120, 200))
    for (x, y, c) in ((10, 4, (240, 80, 110)), (16, 2, (255, 220, 80)), (21, 5, (240, 80, 110)),
                      (13, 8, (255, 160, 200)), (19, 9, (255, 255, 250))):
        p.ell(x - 2, y - 2, x + 2, y + 2, c)
        p.px(x, y, (255, 240, 120))
    p.px(8, 9, LEAF)
    p.px(23, 10, LEAF)


def tree_tub(img, rng):
    p = Pen(img)
    p.rect(8, 22, 23, 30, WOOD)
    p.rect(8, 24, 23, 25, IRON)
    p.rect(14, 16, 17, 22, WOOD_D)
    p.ell(4, 1, 27, 20, LEAF_D)
    p.ell(5, 1, 25, 17, LEAF)
    p.ell(8, 3, 17, 11, LEAF_L)
    for (x, y) in ((12, 12), (20, 8), (9, 7)):
        p.ell(x, y, x + 2, y + 2, (250, 160, 40))


def armour(img, rng):
    p = Pen(img)
    p.rect(9, 27, 22, 30, STONE_D)
    p.rect(11, 19, 14, 27, IRON)
    p.rect(17, 19, 20, 27, IRON)
    p.rect(9, 10, 22, 20, IRON_L)
    p.rect(9, 10, 11, 20, (200, 204, 214))
    p.rect(6, 10, 8, 18, IRON)
    p.rect(23, 10, 25, 18, IRON)
    p.ell(10, 1, 21, 11, IRON_L)
    p.rect(12, 5, 19, 6, INK)
    p.rect(15, 0, 16, 1, RED)
    p.line(27, 2, 27, 28, WOOD_D)
    p.poly([(27, 0), (29, 4), (25, 4)], IRON_L)


def brazier(img, rng):
    p = Pen(img)
    p.rect(15, 16, 16, 28, IRON)
    p.rect(10, 27, 21, 29, IRON)
    p.poly([(7, 12), (24, 12), (20, 18), (11, 18)], IRON)
    p.ell(8, 3, 23, 14, FLAME)
    p.ell(11, 6, 20, 13, FLAME_L)
    p.px(15, 1, FLAME)
    p.px(14, 2, FLAME)


def candelabrum(img, rng):
    p = Pen(img)
    p.rect(15, 10, 16, 28, GOLD_D)
    p.rect(11, 27, 20, 29, GOLD_D)
    p.rect(7, 12, 24, 13, GOLD)
    for x in (7, 15, 23):
        p.rect(x, 6, x + 1, 11, WHITE)
        p.ell(x - 1, 1, x + 2, 5, FLAME)
        p.px(x, 3, FLAME_L)


def sign(direction):
    def draw(img, rng):
        p = Pen(img)
        p.rect(15, 16, 16, 30, WOOD_D)
        p.rect(13, 29, 18, 30, WOOD_D)
        p.rect(4, 5, 27, 18, WOOD)
        p.rect(4, 5, 27, 6, WOOD_L)
        p.rect(4, 17, 27, 18, WOOD_D)
        c = (250, 240, 210)
        if direction == "right":
            p.rect(8, 10, 18, 13, c)
            p.poly([(18, 7), (24, 11.5), (18, 16)], c)
        elif direction == "left":
            p.rect(13, 10, 23, 13, c)
            p.poly([(13, 7), (7, 11.5), (13, 16)], c)
        elif direction == "up":
            p.rect(14, 11, 17, 16, c)
            p.poly([(10, 12), (15.5, 7), (21, 12)], c)
        else:
            p.rect(14, 7, 17, 12, c)
            p.poly([(10, 11), (15.5, 16), (21, 11)], c)
    return draw


def key_display(img, rng):
    p = Pen(img)
    p.rect(6, 18, 25, 30, WOOD_D)
    p.rect(6, 18, 25, 19, WOOD)
    p.rect(8, 20, 23, 21, GOLD_D)
    p.rect(5, 3, 26, 18, (170, 210, 230))
    p.rect(8, 10, 23, 17, (130, 40, 90))
    p.rect(8, 10, 23, 11, (170, 70, 130))
    p.ell(9, 7, 14, 12, GOLD)
    p.ell(11, 9, 12, 10, (130, 40, 90))
    p.rect(14, 9, 22, 10, GOLD)
    p.rect(19, 11, 20, 12, GOLD)
    p.rect(22, 11, 22, 12, GOLD)
    p.line(7, 5, 10, 3, WHITE)
    p.line(7, 8, 13, 3, WHITE)


def pedestal(img, rng):
    p = Pen(img)
    p.rect(7, 12, 24, 28, MARBLE_V)
    p.rect(7, 12, 11, 28, MARBLE)
    p.rect(4, 26, 27, 30, MARBLE_V)
    p.rect(4, 8, 27, 12, MARBLE)
    p.rect(4, 8, 27, 8, WHITE)
    p.rect(9, 4, 22, 8, (130, 40, 90))
    p.rect(9, 4, 22, 5, (170, 70, 130))


def laundry_basket(img, rng):
    p = Pen(img)
    p.ell(3, 12, 28, 30, (176, 134, 80))
    p.rect(3, 12, 28, 22, (176, 134, 80))
    p.ell(3, 6, 28, 18, (150, 110, 62))
    p.ell(5, 7, 26, 16, WHITE)
    p.ell(14, 8, 22, 13, (236, 160, 180))
    p.ell(7, 9, 13, 14, (180, 210, 240))
    for y in (20, 24):
        for x in range(5, 28, 4):
            p.px(x, y, (140, 100, 56))
            p.px(x + 1, y + 1, (206, 164, 104))


def bucket_mop(img, rng):
    p = Pen(img)
    p.line(20, 2, 14, 22, WOOD_L, 2)
    p.ell(8, 20, 18, 28, (220, 220, 200))
    p.rect(16, 12, 28, 29, IRON)
    p.ell(16, 9, 28, 15, IRON_L)
    p.ell(17, 10, 27, 14, (110, 160, 210))
    p.rect(16, 19, 28, 20, (70, 72, 84))


def sack(img, rng):
    p = Pen(img)
    p.ell(5, 8, 26, 30, (216, 196, 150))
    p.ell(7, 10, 16, 24, (236, 222, 184))
    p.rect(12, 4, 19, 9, (200, 180, 130))
    p.rect(11, 8, 20, 9, (150, 110, 70))
    p.rect(12, 17, 19, 22, (190, 160, 110))
    p.px(14, 19, (120, 90, 60))
    p.px(17, 19, (120, 90, 60))


def statue(img, rng):
    p = Pen(img)
    p.rect(6, 24, 25, 30, STONE_D)
    p.rect(6, 24, 25, 25, STONE)
    g = (190, 190, 200)
    p.ell(11, 2, 20, 11, g)
    p.rect(10, 11, 21, 24, g)
    p.rect(10, 11, 12, 24, (220, 220, 228))
    p.rect(7, 12, 9, 20, g)
    p.rect(22, 9, 24, 14, g)
    p.rect(13, 5, 14, 6, (140, 140, 150))
    p.rect(17, 5, 18, 6, (140, 140, 150))


def fountain(img, rng):
    p = Pen(img)
    p.ell(1, 6, 30, 30, STONE)
    p.ell(3, 8, 28, 27, (90, 150, 210))
    p.ell(6, 11, 25, 24, (120, 180, 230))
    p.rect(14, 8, 17, 19, STONE_L)
    p.ell(11, 3, 20, 9, STONE_L)
    p.px(15, 1, (200, 230, 255))
    p.px(16, 0, (200, 230, 255))
    p.px(9, 14, WHITE)
    p.px(22, 17, WHITE)


# The chip table: number, name, layer, drawing. Unlisted numbers are empty (pure green).
CHIPS = [
    (1, "stone floor", FLOOR, stone),
    (2, "stone floor, cracked", FLOOR, stone_cracked),
    (3, "stone floor, mossy", FLOOR, stone_mossy),
    (4, "cellar flagstones, dark", FLOOR, cellar),
    (5, "wood planks", FLOOR, wood),
    (6, "wood planks, dark", FLOOR, wood_dark),
    (7, "kitchen tile, black and white", FLOOR, kitchen_bw),
    (8, "kitchen tile, terracotta", FLOOR, kitchen_terra),
    (9, "marble", FLOOR, marble),
    (10, "marble, veined", FLOOR, marble_veined),
    (11, "marble, chequered", FLOOR, marble_check),
    (12, "bath tile, blue", FLOOR, bath_tile),
    (13, "grass (courtyard)", FLOOR, grass),
    (14, "cobblestones", FLOOR, cobble),
    (15, "dirt and straw", FLOOR, dirt),
    (16, "stairs down (room passage)", FLOOR, stairs_down),
    (17, "stairs up (room passage)", FLOOR, stairs_up),
    (18, "open doorway with mat (room passage)", FLOOR, doorway),
    (19, "open arch (room passage)", FLOOR, arch_passage),
    (20, "red carpet, top-left corner", FLOOR, carpet(top=True, left=True)),
    (21, "red carpet, top edge", FLOOR, carpet(top=True)),
    (22, "red carpet, top-right corner", FLOOR, carpet(top=True, right=True)),
    (23, "red carpet, left edge", FLOOR, carpet(left=True)),
    (24, "red carpet, centre", FLOOR, carpet()),
    (25, "red carpet, right edge", FLOOR, carpet(right=True)),
    (26, "red carpet, bottom-left corner", FLOOR, carpet(bottom=True, left=True)),
    (27, "red carpet, bottom edge", FLOOR, carpet(bottom=True)),
    (28, "red carpet, bottom-right corner", FLOOR, carpet(bottom=True, right=True)),
    (29, "red carpet runner, vertical", FLOOR, carpet(left=True, right=True)),
    (30, "red carpet runner, horizontal", FLOOR, carpet(top=True, bottom=True)),
    (31, "red carpet runner, top end", FLOOR, carpet(top=True, left=True, right=True)),
    (32, "red carpet runner, bottom end", FLOOR, carpet(bottom=True, left=True, right=True)),
    (33, "red carpet runner, left end", FLOOR, carpet(left=True, top=True, bottom=True)),
    (34, "red carpet runner, right end", FLOOR, carpet(right=True, top=True, bottom=True)),
    (35, "red carpet, single cell", FLOOR, carpet(top=True, bottom=True, left=True, right=True)),
    (36, "round blue rug on wood, top-left", FLOOR, rug(0)),
    (37, "round blue rug on wood, top-right", FLOOR, rug(1)),
    (38, "round blue rug on wood, bottom-left", FLOOR, rug(2)),
    (39, "round blue rug on wood, bottom-right", FLOOR, rug(3)),
    (40, "wall top (thick wall seen from above)", WALL, wall_top),
    (41, "wall face, stone bricks", WALL, wall_face),
    (42, "wall face, window", WALL, window),
    (43, "wall face, window with red curtains", WALL, window_curtain),
    (44, "wall face, torch", WALL, torch_wall),
    (45, "wall face, red banner", WALL, banner),
    (46, "wall face, painting", WALL, painting),
    (47, "wall face, shield and crossed swords", WALL, shield_swords),
    (48, "wall face, wooden door (closed)", WALL, door_closed),
    (49, "wall face, locked door with padlock", WALL, door_locked),
    (50, "wall face, barred arch (portcullis)", WALL, portcullis),
    (51, "wall face, kitchen shelf with pots", WALL, kitchen_shelf),
    (52, "wall face, mirror (bathroom)", WALL, mirror_wall),
    (53, "wall face, fireplace", WALL, fireplace),
    (54, "pillar, stone", WALL, pillar_stone),
    (55, "pillar, marble", WALL, pillar_marble),
    (56, "stone block", WALL, stone_block),
    (60, "round table", WALL, table_round),
    (61, "long table, left end", WALL, table_long(0)),
    (62, "long table, middle", WALL, table_long(1)),
    (63, "long table, right end", WALL, table_long(2)),
    (64, "chair, facing down", WALL, chair("down")),
    (65, "chair, facing up", WALL, chair("up")),
    (66, "chair, facing right", WALL, chair("right")),
    (67, "chair, facing left", WALL, chair("left")),
    (68, "throne", WALL, throne),
    (69, "toilet", WALL, toilet),
    (70, "bookshelf", WALL, bookshelf),
    (71, "cupboard with plates", WALL, cupboard),
    (72, "barrel", WALL, barrel),
    (73, "crate", WALL, crate),
    (74, "stacked crates", WALL, crates),
    (75, "bed, head end (top)", WALL, bed(0)),
    (76, "bed, foot end (bottom)", WALL, bed(1)),
    (77, "kitchen stove", WALL, stove),
    (78, "wash basin", WALL, sink),
    (79, "cauldron", WALL, cauldron),
    (80, "potted plant", WALL, plant),
    (81, "vase of flowers", WALL, flowers),
    (82, "orange tree in a tub", WALL, tree_tub),
    (83, "suit of armour", WALL, armour),
    (84, "brazier (standing torch)", WALL, brazier),
    (85, "candelabrum", WALL, candelabrum),
    (86, "signpost, arrow right", WALL, sign("right")),
    (87, "signpost, arrow left", WALL, sign("left")),
    (88, "signpost, arrow up", WALL, sign("up")),
    (89, "signpost, arrow down", WALL, sign("down")),
    (90, "key display (key on a cushion under glass)", WALL, key_display),
    (91, "empty pedestal", WALL, pedestal),
    (92, "laundry basket", WALL, laundry_basket),
    (93, "bucket and mop", WALL, bucket_mop),
    (94, "sack of flour", WALL, sack),
    (95, "statue", WALL, statue),
    (96, "fountain", WALL, fountain),
]


def draw_chip(num, layer, fn):
    img = new(S, S)
    fn(img, np.random.default_rng(1000 + num))
    if layer == WALL and np.array(img)[:, :, 3].min() == 0:
        img = outline(img)
    return img


def build():
    sheet = new(640, 480)
    for num, name, layer, fn in CHIPS:
        sheet.paste(draw_chip(num, layer, fn), (S * (num % 20), S * (num // 20)))
    return keyed_rgb(sheet)


def table_markdown():
    lines = ["| chip | name | layer |", "|---:|---|---|", "| 0 | empty: all pure green, see-through | either (the \"nothing here\" value) |"]
    for num, name, layer, _ in CHIPS:
        lines.append(f"| {num} | {name} | {layer} |")
    used = {n for n, _, _, _ in CHIPS}
    free, start = [], None
    for n in range(1, 301):
        if n < 300 and n not in used:
            start = n if start is None else start
        elif start is not None:
            free.append(f"{start}–{n - 1}" if n - 1 > start else str(start))
            start = None
    lines.append(f"| {', '.join(free)} | empty (pure green), free for later chips | — |")
    return "\n".join(lines)


def write(out_dir):
    build().save(f"{out_dir}/Image/mapchip.bmp", "BMP")
