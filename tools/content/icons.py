"""Menu icons: Kobbel standing and facing the viewer, the first cell of its sprite sheet
without the ground shadow, enlarged by whole multiples (each pixel a k x k block) and
centred on a clear square. The sprite is 24 pixels wide, too wide for 16 x 16: that size
gets a miniature drawn in the same colours and outline."""
import numpy as np
from PIL import Image

from pix import Pen, new, outline, INK
from sprites import chest, eyes, CHEST, WHITE

SIZES = (16, 24, 32, 48, 64, 128, 256)


def kobbel():
    """The standing sprite's opaque pixels, cropped to their bounding box."""
    a = np.array(chest("down", pal=CHEST))
    solid = a[:, :, 3] == 255
    a[~solid] = (0, 0, 0, 0)
    ys, xs = np.nonzero(solid)
    return Image.fromarray(a[ys.min():ys.max() + 1, xs.min():xs.max() + 1], "RGBA")


def miniature():
    """Kobbel in 16 x 16: lid, gold band and lock, the two eyes."""
    img = new(16, 16)
    p = Pen(img)
    pal = CHEST
    p.rect(2, 3, 13, 6, pal["lid"])
    p.rect(3, 3, 12, 3, pal["lid_l"])
    p.rect(2, 6, 13, 6, pal["band"])
    p.rect(2, 7, 13, 13, pal["body"])
    p.rect(2, 13, 13, 13, pal["band_d"])
    for bx in (4, 11):
        p.rect(bx, 3, bx, 13, pal["band"])
    p.rect(7, 10, 8, 12, pal["band"])
    p.px(7, 11, INK)
    for ex in (5, 9):
        p.rect(ex, 8, ex + 1, 9, WHITE)
        p.px(ex + (1 if ex == 5 else 0), 9, INK)
    a = np.array(outline(img))
    a[a[:, :, 3] == 0] = (0, 0, 0, 0)
    return Image.fromarray(a, "RGBA")


def icon(size):
    if size < 24:
        return miniature()
    sprite = kobbel()
    k = size // max(sprite.size)
    big = sprite.resize((sprite.width * k, sprite.height * k), Image.NEAREST)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(big, ((size - big.width) // 2, (size - big.height) // 2))
    return out


def write(folder):
    for size in SIZES:
        icon(size).save(f"{folder}/{size}.png", "PNG", optimize=False, compress_level=9)
