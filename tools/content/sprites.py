"""Sprite sheets: Kobbel and the vessels (32 x 32 cells), soldiers and maids (32 x 64 cells),
the sight cone and the two marks."""
import numpy as np
from PIL import Image

from pix import (Pen, new, outline, shadow, mix, dark, light, mirror, sheet, save_png,
                 keyed_rgb, INK)

WHITE = (250, 250, 246)
SKIN = (252, 214, 180)
SKIN_D = (226, 170, 140)
BLUSH = (250, 150, 150)
GOLD = (236, 188, 64)
GOLD_D = (170, 116, 36)
GOLD_L = (255, 236, 150)
RUBY = (220, 40, 70)
SAPPHIRE = (60, 110, 230)
EMERALD = (30, 190, 120)

CHEST = dict(lid=(186, 116, 58), lid_l=(214, 150, 86), body=(150, 88, 44), body_d=(108, 60, 30),
             band=GOLD, band_d=GOLD_D, band_l=GOLD_L)
LUX = dict(lid=(150, 40, 110), lid_l=(196, 80, 150), body=(240, 192, 70), body_d=(196, 140, 46),
           band=(255, 236, 160), band_d=(160, 104, 30), band_l=(255, 255, 230))


# ---------- chests ----------

def eyes(p, cx, y, look, squint=False, size=4):
    """Two big eyes centred on cx; look is the pupil shift (dx, dy)."""
    for ex in (cx - 4, cx + 3):
        if squint:
            p.line(ex - 1, y + 2, ex + 2, y + 2, INK)
            p.px(ex - 1, y + 1, INK)
            p.px(ex + 2, y + 1, INK)
            continue
        p.rect(ex - 1, y, ex + 2, y + size, WHITE)
        p.rect(ex - 1, y, ex + 2, y, mix(WHITE, INK, 0.25))
        px = ex + (1 if look[0] > 0 else 0 if look[0] == 0 else -1)
        py = y + 2 + look[1]
        p.rect(px, py, px + 1, py + 1, INK)
        p.px(px, py, (120, 120, 140))


def chest(face, lift=0, squash=0, gap=0, eye=True, squint=False, pal=CHEST, jewels=False):
    """Treasure chest in top-down 3/4 view, ground line at y 28."""
    img = new(32, 32)
    side = face in ("right", "left")
    w = (18 if side else 22) + 2 * squash
    x0 = 16 - w // 2
    x1 = x0 + w - 1
    bottom = 28 - lift
    body_top = bottom - 10 + squash
    lid_bottom = body_top - 1 - gap
    lid_top = lid_bottom - 8 + max(0, squash)
    p = Pen(img)
    # body (front face)
    p.rect(x0, body_top, x1, bottom, pal["body"])
    for y in range(body_top + 3, bottom, 3):
        p.rect(x0, y, x1, y, pal["body_d"])
    p.rect(x0, bottom - 1, x1, bottom, pal["band_d"])
    # mouth: dark inside with a tongue when the lid lifts
    if gap:
        p.rect(x0 + 1, lid_bottom + 1, x1 - 1, body_top - 1, (60, 20, 34))
        if gap > 1 and face != "up":
            tx = 16 if not side else (x1 - 6 if face == "right" else x0 + 3)
            p.rect(tx - 2, body_top - 1, tx + 2, body_top, (236, 90, 110))
    # lid: top seen from above and its front band
    p.rect(x0 + 1, lid_top, x1 - 1, lid_bottom, pal["lid"])
    p.rect(x0, lid_top + 1, x1, lid_bottom, pal["lid"])
    p.rect(x0 + 2, lid_top + 1, x1 - 2, lid_top + 2, pal["lid_l"])
    p.rect(x0, lid_bottom - 2, x1, lid_bottom, pal["band_d"])
    p.rect(x0, lid_bottom - 2, x1, lid_bottom - 2, pal["band"])
    # bands around lid and body
    for bx in ((x0 + 3, x1 - 4) if not side else (x0 + 2,)):
        p.rect(bx, lid_top + 1, bx + 1, lid_bottom, pal["band"])
        p.rect(bx, body_top, bx + 1, bottom, pal["band"])
        p.px(bx, lid_top + 1, pal["band_l"])
        p.px(bx, body_top + 1, pal["band_l"])
    if jewels:
        # studs of gems on the lid band and the lid's crest
        for k, gx in enumerate(range(x0 + 2, x1 - 1, 5)):
            p.rect(gx, lid_bottom - 1, gx + 1, lid_bottom, (RUBY, SAPPHIRE, EMERALD)[k % 3])
            p.px(gx, lid_bottom - 1, WHITE)
        p.rect(15, lid_top + 2, 16, lid_top + 4, EMERALD)
        p.px(15, lid_top + 2, WHITE)
    ey = body_top + 1
    if face == "down":
        p.rect(14, bottom - 5, 17, bottom - 2, pal["band"])
        p.rect(15, bottom - 4, 16, bottom - 3, INK)
        if jewels:
            p.rect(14, bottom - 6, 17, bottom - 6, RUBY)
        if eye:
            eyes(p, 16, ey, (0, 1), squint)
    elif face == "up":
        p.rect(x0 + 6, lid_bottom - 1, x0 + 8, lid_bottom + 1, pal["band_d"])
        p.rect(x1 - 8, lid_bottom - 1, x1 - 6, lid_bottom + 1, pal["band_d"])
        if jewels:
            p.rect(15, body_top + 4, 16, body_top + 5, SAPPHIRE)
    else:
        # side view: the lock shows as a sliver at the front edge, a handle ring in the middle
        p.rect(x1 - 1, bottom - 6, x1, bottom - 2, pal["band"])
        p.ell(13, bottom - 5, 17, bottom - 1, pal["band_d"])
        p.ell(14, bottom - 4, 16, bottom - 2, pal["body"])
        if eye:
            eyes(p, x1 - 6, ey, (1, 0), squint, size=3)
        if face == "left":
            img = mirror(img)
    img = outline(img)
    shw = max(5, 11 - lift)
    return shadow(img, 16 - shw - (2 if not side else 0), 26, 16 + shw + (1 if not side else 0), 31)


CHEST_POSES = [  # row 0 standing, rows 1-4 a hop: crouch, spring, top, land
    dict(),
    dict(squash=1, squint=True),
    dict(lift=3, gap=2),
    dict(lift=5, gap=1),
    dict(lift=1, squash=0, gap=0),
]


def chest_sheet(columns, pal, lux=False):
    cells = []
    for row, pose in enumerate(CHEST_POSES):
        for face in columns:
            kw = dict(pose)
            if lux:
                # the luxury chest waddles: a rock from side to side instead of a hop
                kw = [dict(), dict(squash=1), dict(lift=2, gap=1), dict(squash=1), dict(lift=3, gap=2)][row]
                kw["eye"] = row > 0
            cells.append(chest(face, pal=pal, jewels=lux, **kw))
    if lux:
        # tilt the waddle frames alternately
        for i in range(4, 20):
            row = i // 4
            if row in (1, 3):
                cells[i] = shear(cells[i], 1 if row == 1 else -1)
    return sheet(cells, 4, 32, 32)


def shear(img, d):
    """Lean the top of a sprite d pixels sideways (a waddle)."""
    a = np.array(img)
    out = np.zeros_like(a)
    out[:, :, 1] = 255
    for y in range(32):
        s = int(round(d * (28 - y) / 20)) if y < 28 else 0
        out[y] = np.roll(a[y], s, axis=0)
    return Image.fromarray(out, "RGBA")


# ---------- bottle ----------

GLASS = (140, 206, 222)
GLASS_D = (74, 132, 164)
GLASS_L = (214, 244, 250)
POTION = (200, 90, 200)
POTION_D = (140, 50, 150)


def bottle_right(slide=0, eye=False):
    img = new(32, 32)
    p = Pen(img)
    if slide:
        for k, y in enumerate((12, 16, 20)):
            x = 1 + ((k + slide) % 2) * 2
            p.line(x, y, x + 2 + (slide % 2), y, (230, 230, 240))
    y0, y1 = 11, 22
    p.rect(6, y0 + 1, 20, y1 - 1, GLASS)
    p.rect(7, y0, 19, y1, GLASS)
    p.rect(7, y0 + 6, 19, y1 - 1, POTION)
    p.rect(6, y0 + 7, 20, y1 - 2, POTION)
    # liquid sloshes back while sliding
    if slide:
        p.rect(7, y0 + 5, 10, y0 + 6, POTION)
    p.rect(7, y1 - 1, 19, y1, POTION_D)
    p.poly([(20, y0 + 1), (24, y0 + 4), (24, y1 - 4), (20, y1 - 1)], GLASS)
    p.rect(24, y0 + 4, 27, y1 - 4, GLASS)
    p.rect(27, y0 + 3, 28, y1 - 3, GLASS_D)
    p.rect(28, y0 + 4, 30, y1 - 4, (176, 120, 72))
    p.rect(28, y0 + 4, 30, y0 + 4, (210, 160, 110))
    # paper label
    p.rect(11, y0, 15, y1, (244, 232, 200))
    p.rect(12, y0 + 4, 14, y0 + 6, (200, 60, 60))
    # glint: it runs along the glass as the bottle slides
    gx = [9, 8, 16][slide]
    p.rect(gx, y0 + 1, gx + 3, y0 + 2, GLASS_L)
    p.px(gx + 5, y0 + 1, WHITE)
    p.px(25, y0 + 5, GLASS_L)
    if eye:
        p.rect(16, y0 + 8, 17, y0 + 9, WHITE)
        p.rect(19, y0 + 8, 20, y0 + 9, WHITE)
        p.px(17, y0 + 9, INK)
        p.px(20, y0 + 9, INK)
    return outline(img)


def bottle(face, slide=0):
    img = bottle_right(slide, eye=slide > 0)
    if face == "left":
        return shadow(mirror(img), 3, 19, 26, 25, 70)
    if face == "right":
        return shadow(img, 6, 19, 29, 25, 70)
    img = img.rotate(90 if face == "up" else -90)
    return shadow(img, 9, 4, 22, 30, 70)


# ---------- cardboard box ----------

CARD = (206, 158, 100)
CARD_D = (160, 114, 68)
CARD_L = (228, 192, 138)
TAPE = (236, 220, 170)


def box(face, step=0):
    """step 0 standing; 1 and 2 the two shuffle frames with feet under the box."""
    img = new(32, 32)
    p = Pen(img)
    lift = 2 if step else 0
    bottom = 28 - lift
    x0, x1 = 4, 27
    top = bottom - 22
    front = top + 9
    tilt = [0, -1, 1][step]
    if step:
        # the little feet of the chest inside
        for k, fx in enumerate((9, 20)):
            fwd = (1 if (k == 0) == (step == 1) else -1)
            if face in ("right", "left"):
                fx += fwd * 2 * (1 if face == "right" else -1)
                fy = 29
            else:
                fy = 29 + (fwd < 0) * -1
            p.rect(fx, fy - 2, fx + 3, fy, (150, 88, 44))
            p.rect(fx, fy, fx + 3, fy, (108, 60, 30))
    p.rect(x0, top + max(0, tilt), x1, front - 1 + min(0, tilt), CARD_L)
    p.rect(x0, top, x1, front, CARD_L)
    p.rect(x0, front, x1, bottom, CARD)
    p.rect(x0, front, x1, front, CARD_D)
    p.rect(x0, bottom - 1, x1, bottom, CARD_D)
    p.rect(15, top, 16, front - 1, CARD_D)
    p.rect(13, top, 18, front + 3, TAPE)
    p.rect(13, top, 13, front + 3, CARD_L)
    p.rect(15, top, 15, front - 1, (214, 198, 150))
    # printed mark: red ring with the "this side up" arrow
    mx = 16 if face in ("up",) else (8 if face == "right" else 23 if face == "left" else 9)
    if face == "up" or face in ("right", "left"):
        p.ell(mx - 4, front + 5, mx + 4, front + 13, (190, 50, 40))
        p.ell(mx - 3, front + 6, mx + 3, front + 12, CARD)
        p.poly([(mx, front + 6), (mx + 2, front + 9), (mx - 2, front + 9)], (190, 50, 40))
        p.rect(mx, front + 9, mx, front + 11, (190, 50, 40))
    if face == "down":
        p.poly([(23, front + 5), (26, front + 9), (20, front + 9)], (190, 50, 40))
        p.rect(22, front + 9, 24, front + 12, (190, 50, 40))
    # handle hole toward the facing; eyes peek out of it while moving
    if face != "up":
        hx = {"down": 13, "right": 19, "left": 7}[face]
        if face == "down":
            hx = 12
        p.rect(hx, front + 6, hx + 7, front + 9, (54, 34, 26))
        if step:
            dx = {"down": 0, "right": 1, "left": -1}[face]
            for ex in (hx + 2, hx + 5):
                p.rect(ex + dx, front + 7, ex + dx, front + 8, WHITE)
    img = outline(img)
    img = shadow(img, 3, 25, 29, 31, 80 if not step else 60)
    if step:
        img = shear(img, tilt)
    return img


# ---------- soldiers and maids ----------

SOLDIER = dict(kind="soldier", skin=SKIN, body=(48, 80, 170), body_d=(30, 50, 120), trim=GOLD,
               arm=(150, 156, 170), leg=(120, 124, 138), shoe=(90, 56, 36),
               hair=(120, 80, 50), hat=(186, 192, 206), hat_d=(120, 126, 142), plume=(210, 40, 50))
MAID = dict(kind="maid", skin=SKIN, body=(46, 42, 60), body_d=(28, 26, 38), trim=WHITE,
            arm=(46, 42, 60), leg=(240, 240, 246), shoe=(40, 30, 40),
            hair=(130, 76, 44), hair_d=(96, 54, 32), hat=WHITE, hat_d=(210, 206, 220), bow=None,
            tails=False)
MAID2 = dict(kind="maid", skin=SKIN, body=(126, 44, 86), body_d=(88, 26, 58), trim=WHITE,
             arm=(126, 44, 86), leg=(40, 36, 52), shoe=(110, 40, 60),
             hair=(250, 212, 110), hair_d=(206, 160, 70), hat=(255, 140, 170), hat_d=(220, 90, 130),
             bow=True, tails=True)


def person(pal, face, frame, carry=None):
    """A 32 x 64 figure standing on the lower square; frames 0-3 a walk cycle."""
    img = new(32, 64)
    p = Pen(img)
    side = face in ("right", "left")
    bob = -1 if frame in (1, 3) else 0
    swing = [1, 0.35, -1, -0.35][frame]      # +1: left leg forward; the passing frames lean a little
    soldier = pal["kind"] == "soldier"
    # legs
    if side:
        for k, s in ((0, swing), (1, -swing)):
            c = pal["leg"] if k == 0 else dark(pal["leg"], 0.8)
            lx = 14 + round(4 * s)
            top = 53 + bob
            p.rect(lx, top, lx + 3, 60, c)
            p.rect(lx - (0 if s >= 0 else 0), 60, lx + 4, 61, pal["shoe"])
    else:
        for k, lx in enumerate((11, 17)):
            up = round(2 * abs(swing)) if (swing < 0) == (k == 0) else 0
            top = 53 + bob
            p.rect(lx, top, lx + 3, 61 - up, pal["leg"])
            p.rect(lx, 59 - up, lx + 3, 61 - up, pal["shoe"])
    # body
    ty = 41 + bob
    if soldier:
        p.rect(9, ty, 22, ty + 12, pal["arm"])
        if face == "up":
            p.rect(10, ty + 1, 21, ty + 13, pal["body"])
        elif side:
            p.rect(11, ty + 1, 20, ty + 13, pal["body"])
        else:
            p.rect(10, ty + 1, 21, ty + 13, pal["body"])
            p.rect(14, ty + 3, 17, ty + 9, pal["trim"])
            p.rect(12, ty + 5, 19, ty + 6, pal["trim"])
        p.rect(9, ty + 10, 22, ty + 11, (100, 64, 40))
        p.rect(15, ty + 10, 16, ty + 11, GOLD)
    else:
        hem = 57 + bob
        sway = [1, 0, -1, 0][frame]
        p.poly([(11, ty), (20, ty), (24 + sway, hem), (7 + sway, hem)], pal["body"])
        p.rect(7 + sway, hem - 1, 24 + sway, hem, pal["body_d"])
        if face == "down":
            p.poly([(12, ty + 4), (19, ty + 4), (21 + sway, hem - 2), (10 + sway, hem - 2)], WHITE)
            p.rect(12, ty + 1, 19, ty + 3, WHITE)
            p.rect(13, ty + 1, 18, ty + 1, pal["hat_d"])
        elif face == "up":
            p.rect(14, ty + 5, 17, ty + 7, WHITE)
            p.poly([(13, ty + 6), (15, ty + 8), (13, ty + 10)], WHITE)
            p.poly([(18, ty + 6), (16, ty + 8), (18, ty + 10)], WHITE)
        else:
            p.poly([(16, ty + 4), (20, ty + 4), (22 + sway, hem - 2), (17 + sway, hem - 2)], WHITE)
        p.rect(7 + sway, hem - 3, 24 + sway, hem - 3, pal["body_d"])
    # arms swing against the legs
    a = round(2 * swing)
    if side:
        ax = 14 - a
        p.rect(ax, ty + 1, ax + 3, ty + 8, dark(pal["arm"], 0.9))
        p.rect(ax, ty + 9, ax + 3, ty + 10, pal["skin"])
    else:
        for k, ax in enumerate((7, 22)):
            dy = a if k == 0 else -a
            p.rect(ax, ty + 1 + max(0, dy), ax + 2, ty + 8 + dy, pal["arm"])
            p.rect(ax, ty + 9 + dy, ax + 2, ty + 10 + dy, pal["skin"])
            if not soldier:
                p.rect(ax, ty + 1 + max(0, dy), ax + 2, ty + 2 + max(0, dy), light(pal["arm"], 0.25))
    # head
    hy = 27 + bob
    if not soldier and pal.get("tails"):
        for tx in (5, 23):
            p.rect(tx, hy + 3, tx + 3, hy + 16, pal["hair"])
            p.rect(tx + 1, hy + 15, tx + 3, hy + 17, pal["hair_d"])
    p.rect(10, hy + 2, 21, hy + 13, pal["skin"])
    p.rect(9, hy + 4, 22, hy + 11, pal["skin"])
    if soldier:
        p.rect(9, hy, 22, hy + 5, pal["hat"])
        p.rect(8, hy + 5, 23, hy + 6, pal["hat_d"])
        p.rect(10, hy - 1, 21, hy, pal["hat"])
        p.rect(11, hy, 13, hy + 1, WHITE)
        p.rect(14, hy - 5, 17, hy - 1, pal["plume"])
        p.rect(14, hy - 5, 15, hy - 4, light(pal["plume"], 0.4))
        if face == "up":
            p.rect(9, hy + 6, 22, hy + 12, pal["hat_d"])
        elif side:
            p.rect(8, hy + 6, 13, hy + 12, pal["hat_d"])
    else:
        p.rect(9, hy, 22, hy + 5, pal["hair"])
        p.rect(10, hy - 1, 21, hy, pal["hair"])
        if face == "up":
            p.rect(9, hy, 22, hy + 12, pal["hair"])
            p.rect(11, hy + 9, 20, hy + 13, pal["hair_d"])
        elif side:
            p.rect(8, hy, 15, hy + 11, pal["hair"])
            p.rect(9, hy + 9, 13, hy + 12, pal["hair_d"])
        else:
            p.rect(9, hy + 5, 10, hy + 11, pal["hair"])
            p.rect(21, hy + 5, 22, hy + 11, pal["hair"])
            p.rect(12, hy + 4, 14, hy + 5, pal["hair_d"])
        # headdress: frilled band, or a big bow for the second maid
        if pal.get("bow"):
            p.poly([(16, hy - 1), (9, hy - 5), (9, hy + 2)], pal["hat"])
            p.poly([(16, hy - 1), (23, hy - 5), (23, hy + 2)], pal["hat"])
            p.rect(14, hy - 2, 17, hy + 1, pal["hat_d"])
        else:
            p.rect(10, hy - 2, 21, hy, pal["hat"])
            for fx in range(10, 22, 2):
                p.px(fx, hy - 3, pal["hat"])
            p.rect(10, hy, 21, hy, pal["hat_d"])
    # face
    if face == "down":
        p.rect(12, hy + 7, 13, hy + 9, INK)
        p.rect(18, hy + 7, 19, hy + 9, INK)
        p.px(12, hy + 7, WHITE)
        p.px(18, hy + 7, WHITE)
        if not soldier:
            p.px(11, hy + 10, BLUSH)
            p.px(20, hy + 10, BLUSH)
        p.rect(15, hy + 11, 16, hy + 11, SKIN_D)
    elif side:
        p.rect(18, hy + 7, 19, hy + 9, INK)
        p.px(18, hy + 7, WHITE)
        p.px(22, hy + 9, SKIN_D)
        if not soldier:
            p.px(17, hy + 10, BLUSH)
    # spear (soldier) in the hand on the near side
    if soldier:
        sx = {"down": 5, "up": 25, "right": 22, "left": 22}[face]
        hand = ty + 9 + (a if face == "down" else -a if face == "up" else 0)
        p.rect(sx, 6 + bob, sx, 59 + bob, (140, 96, 56))
        p.rect(sx + 1, 6 + bob, sx + 1, 59 + bob, (110, 70, 40))
        p.poly([(sx - 1, 6 + bob), (sx + 0.5, 0 + bob), (sx + 2, 6 + bob)], (220, 224, 236))
        p.rect(sx - 1, 7 + bob, sx + 2, 7 + bob, pal["plume"])
        p.rect(sx - 1, hand, sx + 2, hand + 1, pal["skin"])
    if carry == "basket":
        bx = 14 if side else 4
        bw = 17 if side else 23
        p.ell(bx, ty + 4, bx + bw, ty + 14, (176, 134, 80))
        p.rect(bx + 2, ty + 9, bx + bw - 2, ty + 9, (140, 100, 56))
        p.ell(bx + 1, ty + 2, bx + bw - 1, ty + 7, WHITE)
        p.ell(bx + 3, ty + 1, bx + 8, ty + 5, (180, 210, 240))
        p.ell(bx + bw - 8, ty + 1, bx + bw - 3, ty + 5, (236, 160, 180))
    img = outline(img)
    if face == "left":
        img = mirror(img)
    return shadow(img, 7, 57, 24, 63, 80)


def person_sheet(pal):
    cells = [person(pal, face, frame) for frame in range(4) for face in ("down", "up", "right", "left")]
    return sheet(cells, 4, 32, 64)


# ---------- cone and marks ----------

def view_cone(w=64, h=64):
    """Soft yellow-white field of view: strong at the top edge (the mob), fading toward the bottom."""
    y = (np.arange(h) + 0.5) / h
    x = (np.arange(w) + 0.5) / w
    fade = 0.62 * (1 - y) ** 1.2 + 0.10
    edge = np.minimum(1.0, np.minimum(x, 1 - x) / 0.18)
    edge = edge[None, :] * np.minimum(1.0, (1 - y)[:, None] / 0.12)
    alpha = np.clip(255 * fade[:, None] * (0.35 + 0.65 * edge), 0, 255).astype(np.uint8)
    a = np.zeros((h, w, 4), np.uint8)
    a[:, :, 0] = 255
    a[:, :, 1] = np.clip(250 - 30 * y, 0, 255).astype(np.uint8)[:, None]
    a[:, :, 2] = np.clip(200 - 90 * y, 0, 255).astype(np.uint8)[:, None]
    a[:, :, 3] = alpha
    return Image.fromarray(a, "RGBA")


def bikkuri():
    img = new(32, 32)
    p = Pen(img)
    p.poly([(12, 3), (20, 3), (18, 21), (14, 21)], (250, 60, 50))
    p.rect(13, 4, 15, 9, (255, 170, 150))
    p.rect(13, 24, 18, 29, (250, 60, 50))
    p.rect(14, 25, 15, 26, (255, 170, 150))
    img = outline(img, diagonal=True)
    return outline(img, (255, 255, 255, 255))


def question():
    img = new(32, 32)
    p = Pen(img)
    c, hi = (250, 220, 60), (255, 250, 190)
    p.d.arc([8, 2, 23, 17], 190, 75, fill=c + (255,), width=4)
    p.rect(14, 14, 17, 20, c)
    p.rect(14, 24, 17, 28, c)
    p.rect(10, 4, 12, 5, hi)
    p.px(15, 25, hi)
    img = outline(img, diagonal=True)
    return outline(img, (250, 250, 250, 255))


def write(out):
    d = f"{out}/Image"
    save_png(chest_sheet(("down", "right", "up", "left"), CHEST), f"{d}/takarabako.png")
    save_png(chest_sheet(("down", "up", "right", "left"), LUX, lux=True), f"{d}/koukyuutakarabako.png")
    faces4 = ("right", "up", "left", "down")
    save_png(sheet([bottle(f, s) for s in range(3) for f in faces4], 4, 32, 32), f"{d}/binn.png")
    save_png(sheet([box(f, s) for s in range(3) for f in faces4], 4, 32, 32), f"{d}/dannbo.png")
    save_png(person_sheet(SOLDIER), f"{d}/heishi.png")
    save_png(person_sheet(MAID), f"{d}/meido.png")
    save_png(person_sheet(MAID2), f"{d}/meido2.png")
    save_png(view_cone(), f"{d}/view.png")
    save_png(bikkuri(), f"{d}/bikkuri.png")
    keyed_rgb(question()).save(f"{d}/question.bmp", "BMP")
