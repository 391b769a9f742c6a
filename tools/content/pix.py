"""Small pixel-art helpers shared by the content generators.

Transparent pixels are stored as (0, 255, 0, 0): pure green and zero alpha,
so the game sees them as see-through whether it keys on the colour or on
alpha.
"""
import numpy as np
from PIL import Image, ImageDraw

GREEN = (0, 255, 0)
CLEAR = (0, 255, 0, 0)
INK = (36, 24, 34, 255)  # the one outline colour of every sprite


def new(w, h):
    return Image.new("RGBA", (w, h), CLEAR)


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1[:3], c2[:3]))


def dark(c, f=0.7):
    return tuple(max(0, int(v * f)) for v in c[:3])


def light(c, f=0.35):
    return mix(c, (255, 255, 255), f)


class Pen:
    """ImageDraw with inclusive pixel rectangles and colour tuples."""

    def __init__(self, img, ox=0, oy=0):
        self.img = img
        self.d = ImageDraw.Draw(img)
        self.ox, self.oy = ox, oy

    def rect(self, x0, y0, x1, y1, c):
        if x1 < x0 or y1 < y0:
            return
        self.d.rectangle([x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy], fill=rgba(c))

    def px(self, x, y, c):
        self.d.point((x + self.ox, y + self.oy), fill=rgba(c))

    def line(self, x0, y0, x1, y1, c, w=1):
        self.d.line([x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy], fill=rgba(c), width=w)

    def ell(self, x0, y0, x1, y1, c, outline=None):
        self.d.ellipse([x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy], fill=rgba(c),
                       outline=None if outline is None else rgba(outline))

    def poly(self, pts, c):
        self.d.polygon([(x + self.ox, y + self.oy) for x, y in pts], fill=rgba(c))


def outline(img, col=INK, diagonal=False):
    """Ring every opaque shape with a one-pixel dark outline (keeps sprites readable on any floor)."""
    a = np.array(img)
    solid = a[:, :, 3] >= 128
    n = np.zeros_like(solid)
    n[1:, :] |= solid[:-1, :]
    n[:-1, :] |= solid[1:, :]
    n[:, 1:] |= solid[:, :-1]
    n[:, :-1] |= solid[:, 1:]
    if diagonal:
        n[1:, 1:] |= solid[:-1, :-1]
        n[1:, :-1] |= solid[:-1, 1:]
        n[:-1, 1:] |= solid[1:, :-1]
        n[:-1, :-1] |= solid[1:, 1:]
    ring = n & ~solid
    a[ring] = col
    # a see-through pocket walled in by the sprite would show the floor as a hole: close it
    a[enclosed(a[:, :, 3] < 128)] = col
    return Image.fromarray(a, "RGBA")


def enclosed(clear):
    """Clear pixels that cannot reach the image border through other clear pixels."""
    reach = np.zeros_like(clear)
    reach[0, :], reach[-1, :], reach[:, 0], reach[:, -1] = clear[0, :], clear[-1, :], clear[:, 0], clear[:, -1]
    while True:
        grow = reach.copy()
        grow[1:, :] |= reach[:-1, :]
        grow[:-1, :] |= reach[1:, :]
        grow[:, 1:] |= reach[:, :-1]
        grow[:, :-1] |= reach[:, 1:]
        grow &= clear
        if np.array_equal(grow, reach):
            return clear & ~reach
        reach = grow


def shadow(img, x0, y0, x1, y1, alpha=80):
    """Soft ground shadow under a sprite, only where nothing is drawn yet."""
    sh = new(img.width, img.height)
    ImageDraw.Draw(sh).ellipse([x0, y0, x1, y1], fill=(20, 10, 20, alpha))
    out = np.array(Image.alpha_composite(sh, img))
    out[enclosed(out[:, :, 3] == 0)] = (20, 10, 20, alpha)
    return Image.fromarray(out, "RGBA")


def speckle(img, box, rng, amount, cols):
    """Sprinkle a few texture pixels inside box (deterministic through rng)."""
    x0, y0, x1, y1 = box
    p = img.load()
    for _ in range(amount):
        x = int(rng.integers(x0, x1 + 1))
        y = int(rng.integers(y0, y1 + 1))
        if p[x, y][3] == 255:
            p[x, y] = rgba(cols[int(rng.integers(len(cols)))])


def clean(img):
    """Fully transparent pixels become the key colour; no visible pixel may be key green."""
    a = np.array(img.convert("RGBA"))
    clear = a[:, :, 3] == 0
    a[clear] = CLEAR
    vis = ~clear
    key = vis & (a[:, :, 0] == 0) & (a[:, :, 1] == 255) & (a[:, :, 2] == 0)
    a[key, 1] = 236
    return Image.fromarray(a, "RGBA")


def keyed_rgb(img):
    """Flatten to RGB with pure green wherever the sprite is (mostly) transparent."""
    a = np.array(clean(img))
    out = a[:, :, :3].copy()
    out[a[:, :, 3] < 128] = GREEN
    return Image.fromarray(out, "RGB")


def mirror(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def sheet(cells, across, cw, ch):
    """Lay cells out row by row, the order the game's grid load cuts them."""
    down = (len(cells) + across - 1) // across
    out = new(across * cw, down * ch)
    for i, c in enumerate(cells):
        out.paste(c, (cw * (i % across), ch * (i // across)))
    return out


def save_png(img, path):
    clean(img).save(path, "PNG", optimize=False, compress_level=9)
