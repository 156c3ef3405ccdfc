#!/usr/bin/env python3
"""Draws the demo's icons at 16, 24, 32 and 48 pixels, 32-bit with alpha, and writes them
next to this script: "setup.ico", a cardboard box with a green arrow going into it (the
file the icon example loads), and "MAINICON.ico", the program's own icon: a small dialog
window with a title bar, an information sign, lines of text and a button."""
import math
import os
import struct

SUPER = 4  # samples per pixel along each axis


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


# Shapes on a 48 x 48 design grid, painted in order: (polygon, colour RGBA).
BOX_FRONT = [(8, 22), (26, 28), (26, 45), (8, 39)]
BOX_SIDE = [(26, 28), (41, 22), (41, 39), (26, 45)]
BOX_TOP = [(8, 22), (23, 16), (41, 22), (26, 28)]
FLAP_LEFT = [(8, 22), (26, 28), (20, 34), (2, 27)]
FLAP_RIGHT = [(41, 22), (26, 28), (32, 34), (47, 27)]
ARROW = [(20, 2), (29, 2), (29, 13), (34, 13), (24.5, 24), (15, 13), (20, 13)]
SETUP_SHAPES = [
    (BOX_TOP, (92, 62, 30, 255)),
    (BOX_FRONT, (196, 140, 74, 255)),
    (BOX_SIDE, (160, 108, 52, 255)),
    (FLAP_LEFT, (222, 170, 104, 255)),
    (FLAP_RIGHT, (208, 156, 90, 255)),
    (ARROW, (46, 160, 67, 255)),
]


def rect(left, top, right, bottom):
    return [(left, top), (right, top), (right, bottom), (left, bottom)]


def circle(cx, cy, r, n=24):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


PROGRAM_SHAPES = [
    (rect(2, 5, 46, 43), (52, 74, 108, 255)),        # frame
    (rect(3, 13, 45, 42), (250, 250, 250, 255)),     # client area
    (rect(3, 6, 45, 13), (46, 112, 204, 255)),       # title bar
    (rect(37, 8, 42, 11), (235, 242, 252, 255)),     # close box
    (circle(14, 23, 6.5), (32, 104, 214, 255)),      # information sign
    (rect(13, 21.5, 15, 28), (255, 255, 255, 255)),
    (rect(13, 18, 15, 20), (255, 255, 255, 255)),
    (rect(24, 18, 41, 20.5), (120, 120, 120, 255)),  # lines of text
    (rect(24, 23, 39, 25.5), (150, 150, 150, 255)),
    (rect(24, 28, 36, 30.5), (150, 150, 150, 255)),
    (rect(3, 33, 45, 42), (232, 232, 232, 255)),     # button bar
    (rect(27, 35, 42, 40), (46, 112, 204, 255)),     # default button
    (rect(28, 36, 41, 39), (214, 230, 250, 255)),
]


def pixel(shapes, size, px, py):
    """The colour of one pixel: the average of its samples, each the top shape there."""
    acc = [0.0, 0.0, 0.0, 0.0]
    scale = 48.0 / size
    for sy in range(SUPER):
        for sx in range(SUPER):
            x = (px + (sx + 0.5) / SUPER) * scale
            y = (py + (sy + 0.5) / SUPER) * scale
            colour = None
            for poly, c in shapes:
                if inside(poly, x, y):
                    colour = c
            if colour is None:
                continue
            a = colour[3] / 255.0
            for i in range(3):
                acc[i] += colour[i] * a
            acc[3] += a
    n = SUPER * SUPER
    alpha = acc[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),)


def dib(shapes, size):
    rows = []
    for py in reversed(range(size)):  # bottom-up
        row = b"".join(struct.pack("BBBB", b, g, r, a) for r, g, b, a in (pixel(shapes, size, px, py) for px in range(size)))
        rows.append(row)
    mask_stride = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"\0" * (mask_stride * size)


def write_icon(shapes, name):
    sizes = [16, 24, 32, 48]
    images = [dib(shapes, s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "wb") as f:
        f.write(out)


def main():
    write_icon(SETUP_SHAPES, "setup.ico")
    write_icon(PROGRAM_SHAPES, "MAINICON.ico")


if __name__ == "__main__":
    main()
