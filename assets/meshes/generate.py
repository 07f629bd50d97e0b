#!/usr/bin/env python3
"""Makes the low-poly meshes of the bead runner as mesh files (JSON: vertices, triangles, normals,
uv): the bead varieties, the stick and its guard, the track with its rails and scenery, the mode
gates, the obstacles, the stick pick-up, the finish arch and the podium. Faces are flat-shaded.
Meshes that take their colours from the palette texture (assets/textures/palette.png) point their
texture coordinates at its cells; the cell indices below follow PALETTE in
assets/textures/generate.py. Run it from anywhere; it writes next to itself. The files are
committed, so the build never needs Python."""

import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette cells (row * 8 + column), see assets/textures/generate.py.
CREAM, SAND, STONE, SLATE, CHARCOAL, WHITE, INK, TAUPE = range(0, 8)
GRASS, LEAF, PINE, MINT, BARK, DARKBARK, WOOD, SKIN = range(8, 16)
RED, DEEPRED, YELLOW, AMBER, BLACK, SALMON, MAROON, CREAMY = range(16, 24)
BLUE, NAVY, SKY, ORANGE, RUST, PEACH, GOLD, DARKGOLD = range(24, 32)
PINK, ROSE, BERRY, LILAC, PURPLE, BLUSH, TEAL, DEEPTEAL = range(32, 40)


def cell_uv(cell):
    col, row = cell % 8, cell // 8
    return ((col + 0.5) / 8.0, 1.0 - (row + 0.5) / 8.0)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


class Mesh:
    def __init__(self):
        self.v, self.n, self.uv, self.t = [], [], [], []

    def face(self, pts, uvs=None, cell=None, normal=None, outward=None):
        """A flat convex polygon. uvs per point, or one palette cell for all. The winding is fixed
        so that the face looks along its normal (clockwise seen from that side); `outward` (a point
        inside the solid) picks the normal's side when none is given."""
        if normal is None:
            normal = norm(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
            if outward is not None:
                centre = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
                if dot(normal, sub(centre, outward)) < 0:
                    normal = (-normal[0], -normal[1], -normal[2])
        if uvs is None:
            uvs = [cell_uv(cell if cell is not None else WHITE)] * len(pts)
        base = len(self.v)
        for p, uv in zip(pts, uvs):
            self.v.append(p)
            self.n.append(normal)
            self.uv.append(uv)
        for i in range(1, len(pts) - 1):
            a, b, c = base, base + i, base + i + 1
            f = cross(sub(self.v[b], self.v[a]), sub(self.v[c], self.v[a]))
            if dot(f, normal) < 0:
                b, c = c, b
            self.t += [a, b, c]

    def smooth_quad_strip(self, rings, normals, uvs):
        """Quads between consecutive rings of points, with per-point normals (smooth sides)."""
        for r in range(len(rings) - 1):
            a0, a1 = rings[r], rings[r + 1]
            n0, n1 = normals[r], normals[r + 1]
            u0, u1 = uvs[r], uvs[r + 1]
            for s in range(len(a0) - 1):
                quad = [(a0[s], n0[s], u0[s]), (a0[s + 1], n0[s + 1], u0[s + 1]),
                        (a1[s + 1], n1[s + 1], u1[s + 1]), (a1[s], n1[s], u1[s])]
                base = len(self.v)
                for p, nn, uv in quad:
                    self.v.append(p)
                    self.n.append(nn)
                    self.uv.append(uv)
                want = tuple(sum(q[1][i] for q in quad) for i in range(3))
                for tri in ((0, 1, 2), (0, 2, 3)):
                    a, b, c = (base + k for k in tri)
                    f = cross(sub(self.v[b], self.v[a]), sub(self.v[c], self.v[a]))
                    if dot(f, want) < 0:
                        b, c = c, b
                    self.t += [a, b, c]

    def box(self, lo, hi, cell=None, uv_scale=None):
        """An axis-aligned box. With uv_scale, every face maps world units to texture units
        (1 / uv_scale metres per texture repeat), so stripes keep their size on any box."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        faces = [
            [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)],  # -z
            [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],  # +z
            [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],  # -x
            [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],  # +x
            [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)],  # +y
            [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],  # -y
        ]
        for f in faces:
            uvs = None
            if uv_scale:
                n = norm(cross(sub(f[1], f[0]), sub(f[2], f[0])))
                axis = max(range(3), key=lambda i: abs(n[i]))
                a, b = [i for i in range(3) if i != axis]
                uvs = [(p[a] * uv_scale, p[b] * uv_scale) for p in f]
            self.face(f, uvs=uvs, cell=cell, outward=centre)

    def prism(self, profile, y0, y1, cell_side, cell_top=None, cell_bottom=None, smooth=False):
        """A vertical prism over a closed polygon in XZ (counter-clockwise seen from above)."""
        cell_top = cell_side if cell_top is None else cell_top
        cell_bottom = cell_top if cell_bottom is None else cell_bottom
        n = len(profile)
        centre = (sum(p[0] for p in profile) / n, (y0 + y1) / 2, sum(p[1] for p in profile) / n)
        for i in range(n):
            (ax, az), (bx, bz) = profile[i], profile[(i + 1) % n]
            self.face([(ax, y0, az), (bx, y0, bz), (bx, y1, bz), (ax, y1, az)], cell=cell_side, outward=centre)
        self.face([(x, y1, z) for x, z in profile], cell=cell_top, normal=(0, 1, 0))
        if cell_bottom is not False:
            self.face([(x, y0, z) for x, z in profile], cell=cell_bottom, normal=(0, -1, 0))

    def cylinder_y(self, cx, cz, r, y0, y1, segments, cell, top=True, bottom=True):
        prof = [(cx + r * math.cos(2 * math.pi * i / segments), cz + r * math.sin(2 * math.pi * i / segments))
                for i in range(segments)]
        self.prism(prof, y0, y1, cell, cell if top else False, cell if bottom else False)

    def cone_y(self, cx, cz, r, y0, y1, segments, cell, base=True):
        apex = (cx, y1, cz)
        ring = [(cx + r * math.cos(2 * math.pi * i / segments), y0, cz + r * math.sin(2 * math.pi * i / segments))
                for i in range(segments)]
        inside = (cx, y0 + (y1 - y0) * 0.25, cz)
        for i in range(segments):
            self.face([ring[i], ring[(i + 1) % segments], apex], cell=cell, outward=inside)
        if base:
            self.face(ring, cell=cell, normal=(0, -1, 0))

    def hull(self, points, cell=None):
        for tri, normal in convex_hull(points):
            self.face(tri, cell=cell, normal=normal)

    def transformed(self, fn, normal_fn):
        m = Mesh()
        m.v = [fn(p) for p in self.v]
        m.n = [norm(normal_fn(n)) for n in self.n]
        m.uv = list(self.uv)
        m.t = list(self.t)
        return m

    def extend(self, other):
        base = len(self.v)
        self.v += other.v
        self.n += other.n
        self.uv += other.uv
        self.t += [i + base for i in other.t]

    def write(self, name):
        r = lambda x: round(x, 4)  # noqa: E731
        data = {
            "vertices": [[r(c) for c in p] for p in self.v],
            "normals": [[r(c) for c in p] for p in self.n],
            "uv": [[r(c) for c in p] for p in self.uv],
            "triangles": self.t,
        }
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")


def convex_hull(points):
    """Faces of the convex hull of a small point set, each as (triangle, outward normal); coplanar
    neighbours are kept as separate triangles with the same normal, which flat shading hides."""
    pts = list(points)
    n = len(pts)
    centre = tuple(sum(p[i] for p in pts) / n for i in range(3))
    faces = []
    for i in range(n):
        for j in range(i + 1, n):
            for k in range(j + 1, n):
                a, b, c = pts[i], pts[j], pts[k]
                nrm = cross(sub(b, a), sub(c, a))
                if dot(nrm, nrm) < 1e-12:
                    continue
                nrm = norm(nrm)
                if dot(nrm, sub(a, centre)) < 0:
                    nrm = (-nrm[0], -nrm[1], -nrm[2])
                d = dot(nrm, a)
                if all(dot(nrm, p) <= d + 1e-7 for p in pts):
                    # Skip triangles that lie inside a coplanar face already split differently.
                    others = [p for p in pts if abs(dot(nrm, p) - d) < 1e-7]
                    if len(others) > 3 and not triangle_on_fan(a, b, c, others, nrm):
                        continue
                    faces.append(((a, b, c), nrm))
    return faces


def triangle_on_fan(a, b, c, coplanar, nrm):
    """For a face with more than three points, keep only the triangles of a fan from its first
    point in angular order, so that the face is covered once."""
    centre = tuple(sum(p[i] for p in coplanar) / len(coplanar) for i in range(3))
    ref = norm(sub(coplanar[0], centre))
    other = cross(nrm, ref)
    ordered = sorted(coplanar, key=lambda p: math.atan2(dot(sub(p, centre), other), dot(sub(p, centre), ref)))
    fan = set()
    for i in range(1, len(ordered) - 1):
        fan.add(frozenset((ordered[0], ordered[i], ordered[i + 1])))
    return frozenset((a, b, c)) in fan


def icosphere(r, subdivisions):
    t = (1 + math.sqrt(5)) / 2
    verts = [norm(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                               (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        cache = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                va, vb = verts[a], verts[b]
                verts.append(norm(((va[0] + vb[0]) / 2, (va[1] + vb[1]) / 2, (va[2] + vb[2]) / 2)))
                cache[key] = len(verts) - 1
            return cache[key]

        nf = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = nf
    m = Mesh()
    for a, b, c in faces:
        m.face([tuple(x * r for x in verts[i]) for i in (a, b, c)], outward=(0, 0, 0))
    return m


# ---- beads -------------------------------------------------------------------------------------
# Beads are 1 unit across; the bead template's scale makes them bead-sized. One material each.

def bead_sphere():
    return icosphere(0.5, 1)


def bead_gem():
    pts = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        pts.append((0.27 * math.cos(a), 0.3, 0.27 * math.sin(a)))
        b = a + math.pi / 8
        pts.append((0.5 * math.cos(b), 0.06, 0.5 * math.sin(b)))
    pts.append((0.0, -0.48, 0.0))
    m = Mesh()
    m.hull(pts)
    return m


def bead_cube():
    a, b = 0.2, 0.4
    pts = set()
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                for p in ((a, a, b), (a, b, a), (b, a, a)):
                    pts.add((sx * p[0], sy * p[1], sz * p[2]))
    m = Mesh()
    m.hull(sorted(pts))
    return m


def bead_ring():
    # A ring in the XY plane: the hole runs along Z, the stick's direction when threaded.
    R, r, major, minor = 0.32, 0.17, 12, 6
    m = Mesh()

    def p(i, j):
        a = 2 * math.pi * i / major
        b = 2 * math.pi * j / minor
        rr = R + r * math.cos(b)
        return (rr * math.cos(a), rr * math.sin(a), r * math.sin(b))

    for i in range(major):
        for j in range(minor):
            quad = [p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)]
            a = 2 * math.pi * (i + 0.5) / major
            centre = (R * math.cos(a), R * math.sin(a), 0.0)
            m.face(quad, outward=centre)
    return m


# ---- the stick ---------------------------------------------------------------------------------
# The stick model lives under the "sword" object, which is scaled 20 times (so that beads sliding
# along it at the stick's slow local speed reach their place in about a second): 1 unit here is
# 1/20 m in the world. It points along +Y from its base at the origin; the model's Y scale is the
# stick's length (1 = 2.16 m).

STICK_SCALE = 20.0


def stick():
    m = Mesh()
    segs = 10
    r = 0.05 / STICK_SCALE
    length = 2.0 / STICK_SCALE
    tip = 0.16 / STICK_SCALE
    rings, normals, uvs = [], [], []
    for y in (0.0, length):
        ring, nr, uv = [], [], []
        for i in range(segs + 1):
            a = 2 * math.pi * i / segs
            ring.append((r * math.cos(a), y, r * math.sin(a)))
            nr.append((math.cos(a), 0.0, math.sin(a)))
            uv.append(cell_uv(WHITE))
        rings.append(ring)
        normals.append(nr)
        uvs.append(uv)
    m.smooth_quad_strip(rings, normals, uvs)
    # A pointed tip.
    apex = (0.0, length + tip, 0.0)
    for i in range(segs):
        a0, a1 = 2 * math.pi * i / segs, 2 * math.pi * (i + 1) / segs
        p0 = (r * math.cos(a0), length, r * math.sin(a0))
        p1 = (r * math.cos(a1), length, r * math.sin(a1))
        m.face([p0, p1, apex], outward=(0, length, 0))
    ring = [(r * math.cos(2 * math.pi * i / segs), 0.0, r * math.sin(2 * math.pi * i / segs)) for i in range(segs)]
    m.face(ring, normal=(0, -1, 0))
    return m


def stick_guard():
    # The grip and the bell guard of a fencing foil, in world units, pointing along +Z from the
    # hand (the pivot the stick turns about). Palette colours.
    m = Mesh()
    segs = 12
    # Grip: a short cylinder behind the hand.
    grip = Mesh()
    grip.cylinder_y(0, 0, 0.022, -0.16, 0.02, 8, CHARCOAL)
    # Bell: a shallow dome opening towards the tip.
    bell = Mesh()
    rings = []
    for k in range(5):
        phi = (math.pi / 2) * k / 4
        rings.append((0.1 * math.sin(phi), 0.05 - 0.045 * math.cos(phi)))
    for k in range(len(rings) - 1):
        (r0, y0), (r1, y1) = rings[k], rings[k + 1]
        for i in range(segs):
            a0, a1 = 2 * math.pi * i / segs, 2 * math.pi * (i + 1) / segs
            quad = [(r0 * math.cos(a0), y0, r0 * math.sin(a0)), (r0 * math.cos(a1), y0, r0 * math.sin(a1)),
                    (r1 * math.cos(a1), y1, r1 * math.sin(a1)), (r1 * math.cos(a0), y1, r1 * math.sin(a0))]
            quad = [q for idx, q in enumerate(quad) if not (r0 == 0 and idx == 1)]
            bell.face(quad, cell=GOLD, outward=(0, -0.2, 0))
    # Y-up parts turned to point along +Z: (x, y, z) -> (x, -z, y).
    to_z = lambda p: (p[0], -p[2], p[1])  # noqa: E731
    m.extend(grip.transformed(to_z, to_z))
    m.extend(bell.transformed(to_z, to_z))
    return m


# ---- the track, its rails and the scenery --------------------------------------------------------

TRACK_HALF = 3.0
TRACK_FROM, TRACK_TO = -30.0, 330.0


def track():
    # The top maps 6 m across to the texture's width and 4 m along to its height; the sides and the
    # bottom sample the texture's edge band.
    m = Mesh()
    x0, x1, y0, y1 = -TRACK_HALF, TRACK_HALF, -0.5, 0.0
    step = 50.0
    z = TRACK_FROM
    while z < TRACK_TO - 1e-6:
        z1 = min(TRACK_TO, z + step)
        top = [(x0, y1, z), (x0, y1, z1), (x1, y1, z1), (x1, y1, z)]
        m.face(top, uvs=[(0.0, z / 4), (0.0, z1 / 4), (1.0, z1 / 4), (1.0, z / 4)], normal=(0, 1, 0))
        edge = [(0.02, 0.5)] * 4
        m.face([(x0, y0, z), (x0, y0, z1), (x0, y1, z1), (x0, y1, z)], uvs=edge, normal=(-1, 0, 0))
        m.face([(x1, y0, z), (x1, y1, z), (x1, y1, z1), (x1, y0, z1)], uvs=edge, normal=(1, 0, 0))
        z = z1
    m.face([(x0, y0, TRACK_FROM), (x0, y1, TRACK_FROM), (x1, y1, TRACK_FROM), (x1, y0, TRACK_FROM)],
           uvs=[(0.02, 0.5)] * 4, normal=(0, 0, -1))
    m.face([(x0, y0, TRACK_TO), (x1, y0, TRACK_TO), (x1, y1, TRACK_TO), (x0, y1, TRACK_TO)],
           uvs=[(0.02, 0.5)] * 4, normal=(0, 0, 1))
    return m


def rails():
    # Low rails on posts every 3 m along both edges: they stream past and show the speed.
    m = Mesh()
    for side in (-1, 1):
        x = side * (TRACK_HALF + 0.12)
        m.box((x - 0.09, 0.42, TRACK_FROM), (x + 0.09, 0.58, TRACK_TO), cell=WHITE)
        z = TRACK_FROM + 1.5
        while z < TRACK_TO:
            m.box((x - 0.07, -0.5, z - 0.07), (x + 0.07, 0.62, z + 0.07), cell=ROSE)
            z += 3.0
    return m


def scenery():
    # Low-poly trees and bushes on both sides of the track, placed by a fixed seed.
    rnd = random.Random(11)
    m = Mesh()
    z = TRACK_FROM
    while z < TRACK_TO + 40:
        for side in (-1, 1):
            if rnd.random() < 0.85:
                x = side * rnd.uniform(5.0, 16.0)
                zz = z + rnd.uniform(-1.5, 1.5)
                kind = rnd.random()
                s = rnd.uniform(0.8, 1.35)
                if kind < 0.55:
                    m.cylinder_y(x, zz, 0.12 * s, -0.6, 0.7 * s, 5, BARK, top=False, bottom=False)
                    m.cone_y(x, zz, 0.9 * s, 0.5 * s, 2.6 * s, 6, rnd.choice((PINE, LEAF)), base=True)
                    m.cone_y(x, zz, 0.7 * s, 1.5 * s, 3.3 * s, 6, rnd.choice((LEAF, GRASS)), base=True)
                elif kind < 0.85:
                    m.cylinder_y(x, zz, 0.12 * s, -0.6, 1.0 * s, 5, BARK, top=False, bottom=False)
                    ball = icosphere(0.9 * s, 0)
                    colour = rnd.choice((GRASS, LEAF, MINT))
                    for i in range(len(ball.uv)):
                        ball.uv[i] = cell_uv(colour)
                    m.extend(ball.transformed(lambda p: (p[0] + x, p[1] + 1.7 * s, p[2] + zz), lambda n: n))
                else:
                    bush = icosphere(0.55 * s, 0)
                    colour = rnd.choice((MINT, GRASS, PINK))
                    for i in range(len(bush.uv)):
                        bush.uv[i] = cell_uv(colour)
                    m.extend(bush.transformed(lambda p: (p[0] + x, p[1] * 0.7 - 0.2, p[2] + zz), lambda n: n))
        z += 4.0
    return m


# ---- gates, obstacles, pick-ups, finish, podium ---------------------------------------------------

def gate(cell, dark):
    # An arch standing over the rails: two posts and a beam, in the colour of the mode it sets.
    m = Mesh()
    for side in (-1, 1):
        x = side * 3.45
        m.box((x - 0.18, -0.5, -0.18), (x + 0.18, 3.6, 0.18), cell=cell)
        m.box((x - 0.26, -0.5, -0.26), (x + 0.26, 0.35, 0.26), cell=dark)
    m.box((-3.65, 3.6, -0.22), (3.65, 4.0, 0.22), cell=dark)
    return m


def hazard_beam():
    # An overhead bar across the track (its bottom at the object's origin) with danger stripes in
    # world units; it hangs on two posts beyond the rails that reach down into the ground.
    m = Mesh()
    m.box((-3.3, 0.0, -0.16), (3.3, 0.32, 0.16), uv_scale=1 / 0.8)
    return m


def beam_posts():
    m = Mesh()
    for side in (-1, 1):
        x = side * 3.45
        m.box((x - 0.12, -7.0, -0.12), (x + 0.12, 0.42, 0.12), cell=SLATE)
        m.box((x - 0.2, 0.3, -0.2), (x + 0.2, 0.42, 0.2), cell=CHARCOAL)
    return m


def hazard_block(width, height=1.2, depth=0.7):
    # A barrier on the track (its base centre at the origin), striped in world units.
    m = Mesh()
    m.box((-width / 2, 0.0, -depth / 2), (width / 2, height, depth / 2), uv_scale=1 / 0.8)
    return m


def spikes(width, height=1.2, depth=0.7):
    # A row of steel spikes along the top of a barrier.
    m = Mesh()
    count = max(2, int(round(width / 0.35)))
    step = width / count
    for i in range(count):
        cx = -width / 2 + step * (i + 0.5)
        m.cone_y(cx, 0.0, min(step * 0.45, 0.2), height, height + 0.32, 4, STONE, base=False)
    return m


def saw(radius=0.85, teeth=14):
    # A saw blade standing across the track in the XY plane (it spins about Z), on a dark hub.
    m = Mesh()
    prof = []
    for i in range(teeth * 2):
        a = 2 * math.pi * i / (teeth * 2)
        r = radius if i % 2 == 0 else radius * 0.82
        prof.append((r * math.cos(a), r * math.sin(a)))
    blade = Mesh()
    blade.prism([(x, y) for x, y in prof], -0.04, 0.04, STONE, WHITE, WHITE)
    hub = Mesh()
    hub.cylinder_y(0, 0, radius * 0.28, -0.08, 0.08, 8, RED)
    # XZ-profile prisms turned to stand in XY: (x, y, z) -> (x, z, y).
    turn = lambda p: (p[0], p[2], p[1])  # noqa: E731
    m.extend(blade.transformed(turn, turn))
    m.extend(hub.transformed(turn, turn))
    return m


def saw_stand():
    m = Mesh()
    m.box((-0.18, 0.0, -0.3), (0.18, 0.95, 0.3), cell=CHARCOAL)
    m.box((-0.5, 0.0, -0.45), (0.5, 0.12, 0.45), cell=SLATE)
    return m


def pickup():
    # A golden stick piece lying across the track on a glowing ring: the stick pick-up.
    m = Mesh()
    rod = Mesh()
    rod.cylinder_y(0, 0, 0.06, -0.45, 0.45, 8, GOLD)
    rod.cone_y(0, 0, 0.06, 0.45, 0.62, 8, GOLD, base=False)
    sideways = lambda p: (p[1], p[0], p[2])  # noqa: E731
    m.extend(rod.transformed(sideways, sideways))
    for side in (-1, 1):
        cap = Mesh()
        cap.cylinder_y(0, 0, 0.1, -0.05, 0.05, 8, DARKGOLD)
        m.extend(cap.transformed(lambda p, s=side: (p[1] + s * 0.3, p[0], p[2]),
                                 lambda n: (n[1], n[0], n[2])))
    return m


def finish_arch():
    m = Mesh()
    for side in (-1, 1):
        x = side * 3.5
        m.box((x - 0.25, -0.5, -0.25), (x + 0.25, 4.2, 0.25), cell=WHITE)
        m.box((x - 0.32, 4.2, -0.32), (x + 0.32, 4.5, 0.32), cell=PINK)
        m.box((x - 0.32, -0.5, -0.32), (x + 0.32, 0.3, 0.32), cell=PINK)
    return m


def banner(width=7.0, height=0.9):
    # The checkered banner of the finish arch and the checkered strip on the ground share the
    # checker texture: 1 m checkers.
    m = Mesh()
    hw = width / 2
    m.face([(-hw, 0, 0), (-hw, height, 0), (hw, height, 0), (hw, 0, 0)],
           uvs=[(0, 0), (0, height / 2), (width / 2, height / 2), (width / 2, 0)], normal=(0, 0, -1))
    m.face([(-hw, 0, 0), (hw, 0, 0), (hw, height, 0), (-hw, height, 0)],
           uvs=[(0, 0), (width / 2, 0), (width / 2, height / 2), (0, height / 2)], normal=(0, 0, 1))
    return m


def finish_strip(width=6.0, depth=1.0):
    m = Mesh()
    hw = width / 2
    m.face([(-hw, 0, 0), (-hw, 0, depth), (hw, 0, depth), (hw, 0, 0)],
           uvs=[(0, 0), (0, depth / 2), (width / 2, depth / 2), (width / 2, 0)], normal=(0, 1, 0))
    return m


def podium():
    # The round stage the necklace's owner waits on.
    m = Mesh()
    m.cylinder_y(0, 0, 1.3, -0.5, 0.18, 16, PINK)
    m.cylinder_y(0, 0, 1.05, 0.18, 0.32, 16, BLUSH)
    return m


MESHES = {
    "bead_sphere": bead_sphere,
    "bead_gem": bead_gem,
    "bead_cube": bead_cube,
    "bead_ring": bead_ring,
    "stick": stick,
    "stick_guard": stick_guard,
    "track": track,
    "rails": rails,
    "scenery": scenery,
    "gate_vertical": lambda: gate(BLUE, NAVY),
    "gate_horizontal": lambda: gate(ORANGE, RUST),
    "hazard_beam": hazard_beam,
    "beam_posts": beam_posts,
    "hazard_block_1": lambda: hazard_block(1.2),
    "hazard_block_2": lambda: hazard_block(2.0),
    "hazard_block_3": lambda: hazard_block(3.0),
    "hazard_block_4": lambda: hazard_block(4.0),
    "spikes_1": lambda: spikes(1.2),
    "spikes_2": lambda: spikes(2.0),
    "spikes_3": lambda: spikes(3.0),
    "spikes_4": lambda: spikes(4.0),
    "saw": saw,
    "saw_stand": saw_stand,
    "pickup": pickup,
    "finish_arch": finish_arch,
    "banner": banner,
    "finish_strip": finish_strip,
    "podium": podium,
}


if __name__ == "__main__":
    for name, make in MESHES.items():
        make().write(name)
