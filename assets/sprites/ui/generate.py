#!/usr/bin/env python3
"""Makes the game screen's UI sprites: the button and panel backgrounds (nine-sliced: their .json
gives the border), and white icons that the UI tints: sound on and off, next, try again, a star and
a cross, and the ring that pulses under the tap-to-play hand. Run it from anywhere; it writes next
to itself. The PNG files are committed, so the build never needs Python."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import raster  # noqa: E402
from raster import Canvas  # noqa: E402

WHITE = (1.0, 1.0, 1.0, 1.0)


def write(name, canvas, border=None):
    canvas.write_png(os.path.join(HERE, name + ".png"))
    meta = os.path.join(HERE, name + ".json")
    if border:
        with open(meta, "w") as f:
            json.dump({"border": border}, f)
            f.write("\n")
    elif os.path.exists(meta):
        os.remove(meta)


def button():
    # A rounded face on a darker lip: pressed-in looks come from the button's tint.
    s = 128
    c = Canvas(s, s)
    c.shape(raster.round_rect(2, 8, s - 2, s - 2, 36), (0.72, 0.72, 0.76, 1.0))
    c.shape(raster.round_rect(2, 2, s - 2, s - 10, 36), WHITE)
    # A soft highlight on the upper half.
    c.shape(raster.round_rect(14, 8, s - 14, 40, 20), (1.0, 1.0, 1.0, 0.35))
    return c


def panel():
    s = 128
    c = Canvas(s, s)
    c.shape(raster.round_rect(4, 8, s - 4, s - 2, 40), (0.0, 0.0, 0.0, 0.18), soft=4.0)
    c.shape(raster.round_rect(4, 4, s - 4, s - 8, 40), WHITE)
    return c


def speaker(c, s):
    body = raster.polygon([(0.16 * s, 0.38 * s), (0.32 * s, 0.38 * s), (0.52 * s, 0.2 * s),
                           (0.52 * s, 0.8 * s), (0.32 * s, 0.62 * s), (0.16 * s, 0.62 * s)])
    c.shape(raster.round_rect(0.13 * s, 0.36 * s, 0.35 * s, 0.64 * s, 0.04 * s), WHITE)
    c.shape(body, WHITE)


def sound_on():
    s = 128
    c = Canvas(s, s)
    speaker(c, s)
    for r in (0.16, 0.29):
        c.shape(raster.ring(0.54 * s, 0.5 * s, r * s, 0.075 * s, -50, 50), WHITE)
    return c


def sound_off():
    s = 128
    c = Canvas(s, s)
    speaker(c, s)
    w = 0.075 * s
    c.shape(raster.segment(0.64 * s, 0.36 * s, 0.88 * s, 0.64 * s, w / 2), WHITE)
    c.shape(raster.segment(0.64 * s, 0.64 * s, 0.88 * s, 0.36 * s, w / 2), WHITE)
    return c


def next_icon():
    s = 128
    c = Canvas(s, s)
    for dx in (0.0, 0.26):
        c.shape(raster.polygon([((0.22 + dx) * s, 0.22 * s), ((0.52 + dx) * s, 0.5 * s),
                                ((0.22 + dx) * s, 0.78 * s)]), WHITE)
    return c


def retry_icon():
    s = 128
    c = Canvas(s, s)
    c.shape(raster.ring(0.5 * s, 0.52 * s, 0.28 * s, 0.11 * s, 150, 420), WHITE)
    # The arrow head at the open end of the ring.
    a = math.radians(150)
    hx, hy = 0.5 * s + 0.28 * s * math.cos(a), 0.52 * s + 0.28 * s * math.sin(a)
    c.shape(raster.polygon([(hx - 0.17 * s, hy - 0.02 * s), (hx + 0.13 * s, hy - 0.06 * s),
                            (hx - 0.01 * s, hy + 0.2 * s)]), WHITE)
    return c


def star():
    s = 128
    c = Canvas(s, s)
    pts = []
    for i in range(10):
        r = 0.47 * s if i % 2 == 0 else 0.2 * s
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((0.5 * s + r * math.cos(a), 0.53 * s + r * math.sin(a)))
    c.shape(raster.polygon(pts), WHITE)
    return c


def cross():
    s = 128
    c = Canvas(s, s)
    c.shape(raster.segment(0.25 * s, 0.25 * s, 0.75 * s, 0.75 * s, 0.09 * s), WHITE)
    c.shape(raster.segment(0.25 * s, 0.75 * s, 0.75 * s, 0.25 * s, 0.09 * s), WHITE)
    return c


def tap_ring():
    s = 128
    c = Canvas(s, s)
    c.shape(raster.ring(0.5 * s, 0.5 * s, 0.4 * s, 0.08 * s), WHITE)
    return c


if __name__ == "__main__":
    write("button", button(), [48, 48, 48, 48])
    write("panel", panel(), [48, 48, 48, 48])
    write("sound_on", sound_on())
    write("sound_off", sound_off())
    write("next", next_icon())
    write("retry", retry_icon())
    write("star", star())
    write("cross", cross())
    write("tap_ring", tap_ring())
