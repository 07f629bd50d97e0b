"""A tiny raster kit for the asset generators (standard library only): an RGBA canvas, shapes
drawn with anti-aliased edges (each pixel's coverage measured from a signed distance), and PNG
output. The generators beside the textures and sprites import it."""

import math
import struct
import zlib


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w = width
        self.h = height
        self.px = [list(fill) for _ in range(width * height)]

    # Pixel (x, y) with y down, as image files store rows.
    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, rgba):
        self.px[y * self.w + x] = list(rgba)

    def blend(self, x, y, rgba, coverage):
        a = rgba[3] * coverage
        if a <= 0.0:
            return
        d = self.px[y * self.w + x]
        out_a = a + d[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            d[i] = (rgba[i] * a + d[i] * d[3] * (1.0 - a)) / out_a
        d[3] = out_a

    def fill(self, fn):
        """fn(u, v) -> rgba for every pixel centre (u, v in 0..1, v down)."""
        for y in range(self.h):
            for x in range(self.w):
                self.px[y * self.w + x] = list(fn((x + 0.5) / self.w, (y + 0.5) / self.h))

    def shape(self, sdf, rgba, box=None, soft=1.0):
        """Blends rgba where sdf(x, y) < 0 (pixel units, y down), with a one-pixel soft edge."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 2), min(self.h, int(math.ceil(y1)) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                c = clamp(0.5 - d / soft)
                if c > 0.0:
                    self.blend(x, y, rgba, c)

    def write_png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes((int(round(clamp(r) * 255)), int(round(clamp(g) * 255)),
                              int(round(clamp(b) * 255)), int(round(clamp(a) * 255))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# Signed distances (negative inside), pixel units.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def round_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py = x - ax, y - ay
        ex, ey = bx - ax, by - ay
        t = clamp((px * ex + py * ey) / (ex * ex + ey * ey or 1e-9))
        return math.hypot(px - ex * t, py - ey * t) - r
    return d


def polygon(points):
    """A convex or concave polygon (points in order)."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1e-9))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, width, start_deg=0.0, end_deg=360.0):
    """An arc of a ring, angles in degrees from +x, clockwise on screen (y down)."""
    def d(x, y):
        dx, dy = x - cx, y - cy
        radial = abs(math.hypot(dx, dy) - r) - width / 2
        if end_deg - start_deg >= 360.0:
            return radial
        a = math.degrees(math.atan2(dy, dx)) % 360.0
        s, e = start_deg % 360.0, end_deg % 360.0
        inside = (s <= a <= e) if s <= e else (a >= s or a <= e)
        if inside:
            return radial
        # Distance to the nearer cap of the arc.
        caps = []
        for ang in (s, e):
            px = cx + r * math.cos(math.radians(ang))
            py = cy + r * math.sin(math.radians(ang))
            caps.append(math.hypot(x - px, y - py) - width / 2)
        return min(caps)
    return d


def union(*fns):
    return lambda x, y: min(f(x, y) for f in fns)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))
