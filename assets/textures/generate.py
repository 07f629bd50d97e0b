#!/usr/bin/env python3
"""Makes the world textures of the bead runner: the track's surface, the danger stripes of the
obstacles, the finish line's checkers, the colour palette that low-poly meshes pick their colours
from, and the arrows on the mode gates. Run it from anywhere; it writes next to itself. The PNG
files are committed, so the build never needs Python."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import raster  # noqa: E402
from raster import Canvas, hex_color, mix  # noqa: E402

# The palette: one colour per cell of an 8 x 8 grid. Meshes (assets/meshes/generate.py) name these
# cells; keep the two lists in step.
PALETTE = [
    # row 0: track and scenery
    "#f4efe6", "#e4ddd0", "#b9b0a3", "#6f6a64", "#3b3a40", "#ffffff", "#1c1c22", "#8a7f72",
    # row 1: greens and wood
    "#7cc46b", "#4f9e4a", "#2f6f3a", "#a6dd8b", "#8b5a3c", "#6b4129", "#c79a6b", "#e8c9a0",
    # row 2: danger
    "#e8413c", "#b92a2a", "#ffd23f", "#f29f05", "#262626", "#ff7b7b", "#7a1414", "#fff3c4",
    # row 3: gates and pick-ups
    "#3b8beb", "#1f5fbf", "#9cc9ff", "#ff8a2b", "#d9661a", "#ffc89b", "#ffd700", "#c9a400",
    # row 4: podium and decoration
    "#f5a3c7", "#d96a9f", "#b14a80", "#9b7fe6", "#6a4fc2", "#ffe3f0", "#5ad1c9", "#2a9d94",
    # rows 5-7: spare
    "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
    "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
    "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
]
CELL = 8


def palette():
    c = Canvas(8 * CELL, 8 * CELL)
    for i, h in enumerate(PALETTE):
        col = hex_color(h)
        cx, cy = (i % 8) * CELL, (i // 8) * CELL
        for y in range(cy, cy + CELL):
            for x in range(cx, cx + CELL):
                c.set(x, y, col)
    return c


def track():
    # One tile is 6 m across (u) and 4 m along the track (v). Light lanes with dashed lane lines,
    # darker edges and a cross band every tile, so that the ground reads as speed.
    size = 256
    base = hex_color("#f0c3da")
    band = hex_color("#e6aecb")
    edge = hex_color("#c46f9c")
    line = hex_color("#ffffff")
    c = Canvas(size, size)

    def px(u, v):
        col = base
        if v < 0.12:
            col = band
        for lane in (1 / 3, 2 / 3):
            if abs(u - lane) < 0.012 and 0.3 < v < 0.8:
                col = line
        if u < 0.05 or u > 0.95:
            col = edge
        # A soft shading towards the edges gives the flat strip some depth.
        shade = 1.0 - 0.06 * (abs(u - 0.5) * 2) ** 2
        return (col[0] * shade, col[1] * shade, col[2] * shade, 1.0)

    c.fill(px)
    return c


def stripes(a, b, period=32, size=128):
    # Diagonal stripes that tile: the period divides the size.
    c = Canvas(size, size)

    def px(u, v):
        s = ((u + v) * size / period) % 1.0
        t = raster.clamp((abs(s - 0.5) - 0.25) * 12 + 0.5)
        return mix(a, b, t)

    c.fill(px)
    return c


def checker(cells=4, size=128):
    c = Canvas(size, size)
    dark, light = hex_color("#22222a"), hex_color("#ffffff")

    def px(u, v):
        return dark if (int(u * cells) + int(v * cells)) % 2 else light

    c.fill(px)
    return c


def arrows(vertical):
    # Two fat arrows pointing apart, white on clear: the gates' sign for the control they switch to.
    size = 128
    c = Canvas(size, size)
    white = (1.0, 1.0, 1.0, 1.0)
    m = size / 2
    head = [(m, 8), (m + 30, 44), (m + 12, 44), (m + 12, m - 4), (m - 12, m - 4), (m - 12, 44), (m - 30, 44)]

    def turn(points, flip):
        out = []
        for x, y in points:
            if flip:
                y = size - y
            out.append((y, x) if not vertical else (x, y))
        return out

    c.shape(raster.polygon(turn(head, False)), white)
    c.shape(raster.polygon(turn(head, True)), white)
    return c


def soft_glow():
    # A round glow, bright in the middle: bead flashes and pick-up halos.
    size = 64
    c = Canvas(size, size)

    def px(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        a = raster.clamp(1 - d) ** 1.6
        return (1.0, 1.0, 1.0, a)

    c.fill(px)
    return c


def main():
    out = {
        "palette": palette(),
        "track": track(),
        "hazard": stripes(hex_color("#e8413c"), hex_color("#ffffff")),
        "hazard_yellow": stripes(hex_color("#262626"), hex_color("#ffd23f")),
        "checker": checker(),
        "arrows_vertical": arrows(True),
        "arrows_horizontal": arrows(False),
        "glow": soft_glow(),
    }
    for name, canvas in out.items():
        canvas.write_png(os.path.join(HERE, name + ".png"))


if __name__ == "__main__":
    main()
