#!/usr/bin/env python3
"""Makes the game's two characters and their clips: a stylised low-poly humanoid rig (hips, spine,
chest, neck, head, arms with hands and fingers, legs with feet and toes) with flat-coloured body
parts on the bones and a face mesh with blend shapes, in two looks (the runner and the necklace
character), and the clips Idle, Walk, Run, Running, Fall and Excited.

Writes, next to this file: meshes/*.json (one per body part), materials/*.json (one per colour),
Runner.json and NecklaceCharacter.json (templates); and ../clips/*.json. Standard library only. The
output is committed, so the build never needs Python: change a colour or a pose here and run it again.

Conventions of the engine: +Y up, +Z forward, +X to the character's right (left-handed); rotations
are quaternions (x, y, z, w) built from Euler angles in degrees applied about Z, then X, then Y.
Every bone rests with no rotation, so a clip's angles read directly: X bends forward (a hanging limb
swings back for positive X, an upright one leans forward), Z swings sideways, Y turns."""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "clips")

# --------------------------------------------------------------------------------------------------
# Maths


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx,
            aw * bw - ax * bx - ay * by - az * bz)


def euler(x=0.0, y=0.0, z=0.0):
    """The engine's Quaternion::Euler: Z first, then X, then Y."""
    hx, hy, hz = (math.radians(v) * 0.5 for v in (x, y, z))
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return quat_mul(quat_mul(qy, qx), qz)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def r4(v):
    return round(v, 4)


# --------------------------------------------------------------------------------------------------
# Low-poly meshes: every triangle has its own three vertices, so the engine's normals come out flat
# (one per face): the faceted look.


class Mesh:
    def __init__(self):
        self.vertices = []
        self.triangles = []

    def tri(self, a, b, c, inside):
        """A triangle facing away from the point `inside` (the engine's front is clockwise)."""
        n = cross(sub(b, a), sub(c, a))
        centre = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3)
        if dot(n, sub(centre, inside)) < 0:
            b, c = c, b
        base = len(self.vertices)
        self.vertices += [a, b, c]
        self.triangles += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, inside):
        self.tri(a, b, c, inside)
        self.tri(a, c, d, inside)

    def extend(self, other):
        base = len(self.vertices)
        self.vertices += other.vertices
        self.triangles += [i + base for i in other.triangles]
        return self

    def json(self, blend_shapes=None):
        out = {"vertices": [[r4(v) for v in p] for p in self.vertices], "triangles": self.triangles}
        if blend_shapes:
            out["blendShapes"] = [{"name": n, "deltas": [[r4(v) for v in d] for d in ds]}
                                  for n, ds in blend_shapes]
        return out


def prism(y0, y1, r0, r1, sides=8, depth_scale=1.0, x=0.0, z=0.0, cap_in=0.35):
    """A faceted limb along Y from y0 to y1, radius r0 at y0 and r1 at y1, with blunt pointed caps
    that reach cap_in of the radius past each end so that bent joints do not open a gap."""
    m = Mesh()
    inside = (x, (y0 + y1) / 2, z)
    sign = 1 if y1 > y0 else -1

    def ring(y, r):
        return [(x + r * math.cos(2 * math.pi * (i + 0.5) / sides),
                 y, z + depth_scale * r * math.sin(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]

    a, b = ring(y0, r0), ring(y1, r1)
    for i in range(sides):
        j = (i + 1) % sides
        m.quad(a[i], a[j], b[j], b[i], inside)
    tip0 = (x, y0 - sign * r0 * cap_in, z)
    tip1 = (x, y1 + sign * r1 * cap_in, z)
    for i in range(sides):
        j = (i + 1) % sides
        m.tri(a[i], a[j], tip0, inside)
        m.tri(b[i], b[j], tip1, inside)
    return m


def box(centre, size, taper=(1.0, 1.0), bevel=0.0):
    """A box; taper scales the top face's x and z; bevel cuts its vertical edges."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    m = Mesh()

    def outline(y, sx, sz):
        bx, bz = hx * sx, hz * sz
        e = min(bevel, bx * 0.9, bz * 0.9)
        pts = [(bx - e, -bz), (bx, -bz + e), (bx, bz - e), (bx - e, bz),
               (-bx + e, bz), (-bx, bz - e), (-bx, -bz + e), (-bx + e, -bz)]
        if e == 0:
            pts = [(bx, -bz), (bx, bz), (-bx, bz), (-bx, -bz)]
        return [(cx + px, y, cz + pz) for px, pz in pts]

    bottom = outline(cy - hy, 1.0, 1.0)
    top = outline(cy + hy, taper[0], taper[1])
    inside = centre
    n = len(bottom)
    for i in range(n):
        j = (i + 1) % n
        m.quad(bottom[i], bottom[j], top[j], top[i], inside)
    for i in range(1, n - 1):
        m.tri(bottom[0], bottom[i], bottom[i + 1], inside)
        m.tri(top[0], top[i], top[i + 1], inside)
    return m


def ellipsoid_points(centre, radii, rings, sides, stagger):
    """Latitude rings of points from the top pole down; stagger turns every other ring by half a
    step (a rounder outline from few points, but its quads fold into long thin triangles)."""
    cx, cy, cz = centre
    pts = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(sides):
            th = 2 * math.pi * (s + (0.5 * (r % 2) if stagger else 0.0)) / sides
            row.append((cx + radii[0] * math.sin(phi) * math.cos(th),
                        cy + radii[1] * math.cos(phi),
                        cz + radii[2] * math.sin(phi) * math.sin(th)))
        pts.append(row)
    return pts


def ellipsoid(centre, radii, rings=5, sides=8, cut_below=None, stagger=True, keep=None):
    """A faceted ellipsoid (latitude rings); cut_below drops the rings under that height offset, and
    keep(ring, side), when given, says which quads stay. Unstaggered, each quad between two rings is
    flat: one clean facet."""
    m = Mesh()
    cy = centre[1]
    pts = ellipsoid_points(centre, radii, rings, sides, stagger)
    for r in range(rings):
        for s in range(sides):
            t = (s + 1) % sides
            a, b, c, d = pts[r][s], pts[r][t], pts[r + 1][t], pts[r + 1][s]
            if cut_below is not None and min(a[1], b[1], c[1], d[1]) < cy + cut_below:
                continue
            if keep is not None and not keep(r, s):
                continue
            if r == 0:
                m.tri(a, c, d, centre)
            elif r == rings - 1:
                m.tri(a, b, c, centre)
            else:
                m.quad(a, b, c, d, centre)
    return m


# --------------------------------------------------------------------------------------------------
# The rig. Positions are local to the parent bone, metres; every bone rests unrotated.

def rig(neck_length):
    return [
        ("Hips", None, (0, 0.93, 0)),
        ("Spine", "Hips", (0, 0.09, 0)),
        ("Chest", "Spine", (0, 0.17, 0)),
        ("Neck", "Chest", (0, 0.24, 0)),
        ("Head", "Neck", (0, neck_length, 0)),
        ("LeftUpperArm", "Chest", (-0.2, 0.2, 0)),
        ("LeftLowerArm", "LeftUpperArm", (0, -0.26, 0)),
        ("LeftHand", "LeftLowerArm", (0, -0.24, 0)),
        ("LeftFingers", "LeftHand", (0, -0.07, 0.005)),
        ("LeftThumb", "LeftHand", (0.025, -0.03, 0.03)),
        ("RightUpperArm", "Chest", (0.2, 0.2, 0)),
        ("RightLowerArm", "RightUpperArm", (0, -0.26, 0)),
        ("RightHand", "RightLowerArm", (0, -0.24, 0)),
        ("RightFingers", "RightHand", (0, -0.07, 0.005)),
        ("RightThumb", "RightHand", (-0.025, -0.03, 0.03)),
        ("LeftUpperLeg", "Hips", (-0.095, -0.05, 0)),
        ("LeftLowerLeg", "LeftUpperLeg", (0, -0.41, 0)),
        ("LeftFoot", "LeftLowerLeg", (0, -0.41, 0)),
        ("LeftToes", "LeftFoot", (0, -0.05, 0.12)),
        ("RightUpperLeg", "Hips", (0.095, -0.05, 0)),
        ("RightLowerLeg", "RightUpperLeg", (0, -0.41, 0)),
        ("RightFoot", "RightLowerLeg", (0, -0.41, 0)),
        ("RightToes", "RightFoot", (0, -0.05, 0.12)),
    ]


def path_of(bones, name):
    parents = {b[0]: b[1] for b in bones}
    parts = []
    while name:
        parts.append(name)
        name = parents[name]
    return "/".join(reversed(parts))


# --------------------------------------------------------------------------------------------------
# Body parts: (bone, mesh name, material slot). Meshes sit in their bone's space.

HEAD_CENTRE = (0, 0.15, 0.005)
HEAD_RADII = (0.145, 0.165, 0.15)
HEAD_RINGS, HEAD_SIDES = 8, 14


def head_shape(prefix):
    # Unstaggered: the face is the most looked-at part, and the folded triangles of a staggered ball
    # lay stripes of light and shade across its skin.
    return ellipsoid(HEAD_CENTRE, HEAD_RADII, rings=HEAD_RINGS, sides=HEAD_SIDES, stagger=False)


def hair_cap():
    """The hair over the top, sides and back of the head: the head's own facets, a centimetre out,
    so that it never cuts through the skin; the forehead stays bare below a fringe line."""
    grow = 1.07
    radii = tuple(r * grow for r in HEAD_RADII)

    def keep(ring, side):
        centre = 2 * math.pi * (side + 0.5) / HEAD_SIDES  # the quad's middle longitude (+Z at 90 deg)
        front = math.sin(centre)  # 1 facing forward, -1 at the back
        if ring <= 1:
            return True  # the crown
        if ring == 2:
            return front < 0.6  # down to the temples, not over the forehead
        if ring == 3:
            return front < -0.2  # down the back of the head
        return False

    return ellipsoid(HEAD_CENTRE, radii, rings=HEAD_RINGS, sides=HEAD_SIDES, stagger=False, keep=keep)


def face_mesh(prefix):
    """Eyes, brows and mouth on the front of the head, with the blend shapes EyeClosedLeft,
    EyeClosedRight, Smile and MouthOpen (offsets at full weight)."""
    m = Mesh()
    front = 0.155 + 0.004
    parts = []  # (kind, first vertex, count)

    def disc(cx, cy, rx, ry, sides, kind, z_push=0.0):
        first = len(m.vertices)
        centre = (cx, cy, front + z_push)
        pts = [(cx + rx * math.cos(2 * math.pi * i / sides), cy + ry * math.sin(2 * math.pi * i / sides),
                front + z_push - 0.004 * ((math.cos(2 * math.pi * i / sides)) ** 2)) for i in range(sides)]
        behind = (cx, cy, front - 1.0)
        for i in range(sides):
            m.tri(centre, pts[i], pts[(i + 1) % sides], behind)
        parts.append((kind, first, len(m.vertices) - first, cx, cy, rx, ry))

    def bar(x0, y0, x1, y1, h, kind):
        first = len(m.vertices)
        behind = ((x0 + x1) / 2, (y0 + y1) / 2, front - 1.0)
        a, b = (x0, y0 - h / 2, front + 0.001), (x1, y1 - h / 2, front + 0.001)
        c, d = (x1, y1 + h / 2, front + 0.001), (x0, y0 + h / 2, front + 0.001)
        m.quad(a, b, c, d, behind)
        parts.append((kind, first, len(m.vertices) - first, (x0 + x1) / 2, (y0 + y1) / 2, abs(x1 - x0) / 2, h / 2))

    eye_y, eye_x = 0.165, 0.052
    disc(-eye_x, eye_y, 0.022, 0.03, 8, "eyeL")
    disc(eye_x, eye_y, 0.022, 0.03, 8, "eyeR")
    bar(-eye_x - 0.028, eye_y + 0.052, -eye_x + 0.022, eye_y + 0.058, 0.012, "browL")
    bar(eye_x - 0.022, eye_y + 0.058, eye_x + 0.028, eye_y + 0.052, 0.012, "browR")
    # The mouth: a flat crescent of two rows of points; its corners and lower row move in the shapes.
    mouth_first = len(m.vertices)
    mouth_y, mouth_w = 0.085, 0.045
    n = 7
    upper = [(-mouth_w + 2 * mouth_w * i / (n - 1), mouth_y + 0.004 * (1 - ((i - (n - 1) / 2) / ((n - 1) / 2)) ** 2),
              front + 0.001) for i in range(n)]
    lower = [(-mouth_w + 2 * mouth_w * i / (n - 1), mouth_y - 0.016 * (1 - ((i - (n - 1) / 2) / ((n - 1) / 2)) ** 2),
              front + 0.001) for i in range(n)]
    behind = (0, mouth_y, front - 1.0)
    for i in range(n - 1):
        m.quad(upper[i], upper[i + 1], lower[i + 1], lower[i], behind)
    parts.append(("mouth", mouth_first, len(m.vertices) - mouth_first, 0, mouth_y, mouth_w, 0.01))

    def shape(fn):
        deltas = [(0.0, 0.0, 0.0)] * len(m.vertices)
        for kind, first, count, cx, cy, rx, ry in parts:
            for i in range(first, first + count):
                v = m.vertices[i]
                d = fn(kind, v, cx, cy, rx, ry)
                if d:
                    deltas[i] = d
        return deltas

    def eye_closed(which):
        def fn(kind, v, cx, cy, rx, ry):
            if kind == "eye" + which:
                # Squash to a thin lid line a little below the middle, curved downwards.
                target = cy - 0.006 - 0.006 * (1 - ((v[0] - cx) / rx) ** 2)
                return (0.0, (target + (v[1] - cy) * 0.12) - v[1], 0.0)
            if kind == "brow" + which:
                return (0.0, -0.006, 0.0)
            return None
        return fn

    def smile(kind, v, cx, cy, rx, ry):
        if kind != "mouth":
            return None
        u = (v[0] - cx) / rx  # -1 .. 1 along the mouth
        # The corners rise and the middle drops a touch: a crescent.
        return (0.006 * u, 0.02 * u * u - 0.006, 0.0)

    def mouth_open(kind, v, cx, cy, rx, ry):
        if kind != "mouth":
            return None
        u = (v[0] - cx) / rx
        below = v[1] < cy - 0.001
        return (-0.01 * u if below else -0.004 * u, (-0.04 * (1 - u * u) if below else 0.006 * (1 - u * u)), 0.0)

    shapes = [("EyeClosedLeft", shape(eye_closed("L"))), ("EyeClosedRight", shape(eye_closed("R"))),
              ("Smile", shape(smile)), ("MouthOpen", shape(mouth_open))]
    return m, shapes


def body_parts(look):
    """Meshes per bone for a look: a dict mesh name -> (bone, Mesh, material)."""
    p = look["name"]
    long_hair = look["longHair"]
    parts = {}

    def put(name, bone, mesh, material):
        parts[p + name] = (bone, mesh, material)

    put("Hips", "Hips", box((0, -0.01, 0), (0.31, 0.17, 0.19), bevel=0.03), "bottom")
    put("Belly", "Spine", box((0, 0.08, 0), (0.28, 0.18, 0.18), taper=(1.05, 1.0), bevel=0.035), "top")
    put("Chest", "Chest", box((0, 0.11, 0), (0.3, 0.24, 0.2), taper=(1.25, 1.0), bevel=0.04), "top")
    neck_len = look["neck"]
    put("Neck", "Neck", prism(-0.02, neck_len + 0.02, 0.05, 0.046, sides=8), "skin")
    put("Head", "Head", head_shape(p), "skin")
    put("Nose", "Head", ellipsoid((0, 0.12, 0.155), (0.02, 0.028, 0.022), rings=3, sides=6), "skin")
    put("EarLeft", "Head", ellipsoid((-0.145, 0.14, 0.0), (0.018, 0.034, 0.026), rings=3, sides=6), "skin")
    put("EarRight", "Head", ellipsoid((0.145, 0.14, 0.0), (0.018, 0.034, 0.026), rings=3, sides=6), "skin")
    # Hair: a cap over the top and back of the head, and for the long look a fall down the back.
    hair = hair_cap()
    hair.extend(box((0, 0.2, -0.1), (0.3, 0.2, 0.1), bevel=0.03))
    if long_hair:
        hair.extend(box((0, 0.02, -0.095), (0.3, 0.3, 0.09), taper=(1.0, 1.0), bevel=0.04))
        hair.extend(ellipsoid((0, 0.31, -0.05), (0.06, 0.05, 0.06), rings=3, sides=6))  # a bun
        hair.extend(box((0, 0.272, 0.07), (0.2, 0.055, 0.16), taper=(1.1, 1.0), bevel=0.02))  # a fringe
    else:
        hair.extend(box((0, 0.29, 0.02), (0.22, 0.05, 0.24), bevel=0.05))  # a short top
    put("Hair", "Head", hair, "hair")
    for side, sx in (("Left", -1), ("Right", 1)):
        put(side + "UpperArm", side + "UpperArm", prism(0.02, -0.26, 0.066, 0.056), "sleeve")
        put(side + "LowerArm", side + "LowerArm", prism(0.0, -0.24, 0.052, 0.044), "skin")
        put(side + "Hand", side + "Hand", box((0, -0.035, 0.005), (0.085, 0.08, 0.05), bevel=0.014), "skin")
        put(side + "Fingers", side + "Fingers", box((0, -0.025, 0), (0.07, 0.05, 0.032), taper=(0.9, 0.9), bevel=0.01), "skin")
        put(side + "Thumb", side + "Thumb", box((0, -0.015, 0.0), (0.024, 0.04, 0.024), bevel=0.006), "skin")
        put(side + "UpperLeg", side + "UpperLeg", prism(0.03, -0.41, 0.085, 0.068), "bottom")
        put(side + "LowerLeg", side + "LowerLeg", prism(0.0, -0.41, 0.064, 0.05), look["shin"])
        put(side + "Foot", side + "Foot", box((0, -0.02, 0.03), (0.115, 0.08, 0.19), bevel=0.022), "shoe")
        put(side + "Toes", side + "Toes", box((0, 0.005, 0.025), (0.11, 0.06, 0.07), taper=(0.9, 0.8), bevel=0.018), "shoe")
    return parts


LOOKS = [
    {"name": "Runner", "file": "Runner", "neck": 0.07, "longHair": False, "shin": "skin", "holdsStick": True,
     "colors": {"skin": "#F2C29B", "top": "#2F7DE1", "sleeve": "#2F7DE1", "bottom": "#283148",
                "hair": "#4A2E1E", "shoe": "#F04E3E", "face": "#2B1D1A"}},
    {"name": "Necklace", "file": "NecklaceCharacter", "neck": 0.11, "longHair": True, "shin": "skin",
     "colors": {"skin": "#E9B48E", "top": "#E8508A", "sleeve": "#E8508A", "bottom": "#7B3FA0",
                "hair": "#2A1B14", "shoe": "#FFFFFF", "face": "#2B1D1A"}},
]


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def hex_color(h):
    return [r4(int(h[i:i + 2], 16) / 255.0) for i in (1, 3, 5)]


def character(look, shared):
    """Writes a look's template, materials and the meshes only it has; `shared` maps the meshes
    both looks have alike (written once, without the look's name) to their file names."""
    bones = rig(look["neck"])
    prefix = look["name"]
    parts = body_parts(look)
    files = {}
    for mesh_name, (bone, mesh, material) in parts.items():
        short = mesh_name[len(prefix):]
        if short in shared:
            files[mesh_name] = short
            continue
        files[mesh_name] = mesh_name
        write_json(os.path.join(HERE, "meshes", mesh_name + ".json"), mesh.json(), compact=True)
    face, shapes = face_mesh(prefix)
    write_json(os.path.join(HERE, "meshes", "Face.json"), face.json(shapes), compact=True)
    for slot, h in look["colors"].items():
        write_json(os.path.join(HERE, "materials", prefix + slot.capitalize() + ".json"),
                   {"shader": "Lit", "color": hex_color(h)})

    def material(slot):
        return "characters/materials/" + prefix + slot.capitalize()

    nodes = {}
    for name, parent, pos in bones:
        nodes[name] = {"name": name, "position": [r4(v) for v in pos], "components": [], "children": []}
        if parent:
            nodes[parent]["children"].append(nodes[name])
    # The part on a bone itself when the bone has one part, else child objects.
    by_bone = {}
    for mesh_name, (bone, mesh, mat) in parts.items():
        by_bone.setdefault(bone, []).append((mesh_name, mat))
    for bone, meshes in by_bone.items():
        for mesh_name, mat in meshes:
            renderer = {"type": "MeshRenderer", "mesh": "characters/meshes/" + files[mesh_name],
                        "material": material(mat)}
            short = mesh_name[len(prefix):]
            if short == bone:
                nodes[bone]["components"].append(renderer)
            else:
                nodes[bone]["children"].append({"name": short, "components": [renderer]})
    nodes["Head"]["children"].append({"name": "Face", "components": [
        {"type": "SkinnedMeshRenderer", "mesh": "characters/meshes/Face",
         "material": material("face")}]})
    for n in nodes.values():
        if not n["components"]:
            del n["components"]
        if not n["children"]:
            del n["children"]
    model = {"name": "Model", "components": [{"type": "AnimationPlayer"}], "children": [nodes["Hips"]]}
    clip_names = look["clips"]
    components = [
        {"type": "SimpleClipAnimator", "_player": "./Model", "_fadeDuration": 0.1,
         "_clips": ["clips/" + c for c in clip_names], "_playDefault": True}]
    if look.get("holdsStick"):
        components += ik_rig(bones, nodes)
    root = {"name": look["file"], "components": components, "children": [model]}
    write_json(os.path.join(HERE, look["file"] + ".json"), {"root": root})
    return bones


# --------------------------------------------------------------------------------------------------
# IK for the character who holds the stick: the biped solver (its bones found by name), a look-at on
# the head, a hand poser on each hand (fingers curled round a stick) and the driver that makes and
# binds the targets. The right hand's effector pulls its grip, a point in the fist where the stick
# lies, so that a target placed on the stick's grip closes the hand round it.

# The grip in the right hand's space: above the curled fingers, in front of the palm. Its +Z runs
# along the held stick, out of the thumb side and leaning a third of the way to the finger tips (a
# hammer grip, diagonal across the palm); its +Y points back up towards the wrist.
GRIP_POSITION = (0.0, -0.045, 0.045)
GRIP_ROTATION = (30.0, -90.0, 0.0)
FIST = {"Fingers": (-100.0, 0.0, 0.0), "Thumb": (-60.0, 0.0, 25.0)}


def ik_rig(bones, nodes):
    def ref(bone):
        return "./Model/" + path_of(bones, bone)

    nodes["RightHand"]["children"].append(
        {"name": "RightHandGrip", "position": list(GRIP_POSITION), "rotation": list(GRIP_ROTATION)})
    for side, mirror, weight in (("Right", 1, 1.0), ("Left", -1, 0.0)):
        # The runner's right hand is made to hold the stick: its fist is closed from the start; the
        # left one follows the clips until something squeezes it.
        pose = [list(FIST["Fingers"]), [FIST["Thumb"][0], FIST["Thumb"][1], mirror * FIST["Thumb"][2]]]
        nodes[side + "Hand"].setdefault("components", []).append(
            {"type": "HandPoser", "weight": weight, "bones": ["./" + side + "Fingers", "./" + side + "Thumb"],
             "pose": pose})
    return [
        {"type": "BipedIK", "rightHand": {"grip": ref("RightHand") + "/RightHandGrip"}},
        {"type": "LookAtIK", "head": ref("Head"), "spine": [ref("Spine"), ref("Chest")]},
        {"type": "FBIKAnimator", "_fbik": ".", "_lookAtIK": ".", "_rightHandPoser": ref("RightHand"),
         "_leftHandPoser": ref("LeftHand")},
    ]


# --------------------------------------------------------------------------------------------------
# Clips. A pose is a dict bone -> (x, y, z) Euler degrees; "Hips@" holds the hips' position.

def key_list(times, values, fmt):
    return [[r4(t)] + [r4(v) for v in fmt(val)] for t, val in zip(times, values)]


def write_clip(name, length, loop, frames, bones, interpolation="Cubic", ground_speed=0.0):
    """frames: list of (time, pose). Every bone named in any pose gets a rotation curve; bones left
    out of a pose are at rest there. ground_speed: metres a second the clip covers at a speed of 1
    (0: played in place)."""
    rest = {b[0]: b[2] for b in bones}
    names = []
    for _, pose in frames:
        for k in pose:
            if not k.endswith("@") and k not in names:
                names.append(k)
    curves = []
    times = [t for t, _ in frames]
    for bone in [b[0] for b in bones]:
        if bone not in names and bone + "@" not in frames[0][1]:
            continue
        curve = {"path": path_of(bones, bone), "interpolation": interpolation}
        if bone in names:
            curve["rotation"] = key_list(times, [pose.get(bone, (0, 0, 0)) for _, pose in frames],
                                         lambda e: euler(*e))
        if any(bone + "@" in pose for _, pose in frames):
            curve["position"] = key_list(times, [pose.get(bone + "@", rest[bone]) for _, pose in frames],
                                         lambda p: p)
        curves.append(curve)
    clip = {"length": length, "loop": loop}
    if ground_speed > 0:
        clip["groundSpeed"] = r4(ground_speed)
    clip["curves"] = curves
    write_json(os.path.join(CLIPS, name + ".json"), clip)


def cycle(length, count, fn):
    """count evenly spaced poses over a looping cycle, the last equal to the first."""
    frames = []
    for i in range(count + 1):
        phase = (i % count) / count
        frames.append((length * i / count, fn(phase)))
    return frames


def gait(stride, knee, arm, elbow, lean, bob, twist, base_y=0.93, lift=0.0):
    """One stride cycle (two steps) of a walk or a run as a pose function of the phase 0..1.
    The left leg is forward at phase 0 and back at 0.5."""
    def pose(phase):
        s = math.sin(2 * math.pi * phase)  # +1 at a quarter: left leg swinging through
        c = math.cos(2 * math.pi * phase)  # +1 at 0: left leg forward
        def leg(cos_phase, sin_phase):
            thigh = -stride * cos_phase  # forward at +1 (negative X swings forward)
            # The knee bends most while the leg swings through from the back, least at the strike.
            bend = knee * (0.55 + 0.45 * sin_phase) * (0.5 - 0.5 * cos_phase) + 6
            foot = -0.35 * thigh - 0.25 * bend + 10
            return thigh, bend, foot
        lt, lk, lf = leg(c, s)
        rt, rk, rf = leg(-c, -s)
        # Twice per stride the body drops at each foot strike and rises in between.
        height = base_y - bob * (0.5 + 0.5 * math.cos(4 * math.pi * phase)) + lift
        return {
            "Hips@": (0, height, 0),
            "Hips": (lean * 0.3, twist * c, 0),
            "Spine": (lean * 0.4, -twist * 0.6 * c, 0),
            "Chest": (lean * 0.3, -twist * 0.6 * c, 0),
            "Neck": (-lean * 0.5, 0, 0),
            "Head": (-lean * 0.3, 0, 0),
            "LeftUpperLeg": (lt, 0, 0), "LeftLowerLeg": (lk, 0, 0), "LeftFoot": (lf, 0, 0),
            "RightUpperLeg": (rt, 0, 0), "RightLowerLeg": (rk, 0, 0), "RightFoot": (rf, 0, 0),
            # Arms swing against the legs.
            "LeftUpperArm": (arm * c, 0, -8), "LeftLowerArm": (-elbow - 8 * c, 0, 0),
            "RightUpperArm": (-arm * c, 0, 8), "RightLowerArm": (-elbow + 8 * c, 0, 0),
            "LeftHand": (0, 0, 0), "RightHand": (0, 0, 0),
            "LeftFingers": (-35, 0, 0), "RightFingers": (-35, 0, 0),
        }
    return pose


# The legs of the rig: the hip joint below and beside the hips' origin, two bones of LEG apiece, and
# the ankle ANKLE above the ground when the foot is flat (the sole of the toes is lowest).
HIP_JOINT = (0.095, -0.05)
LEG = 0.41
ANKLE = 0.075


def leg_angles(hip, ankle, hips_pitch):
    """Thigh and knee angles (X, degrees; the knee bends back) that put the ankle at `ankle` from the
    hip joint at `hip`, both (y, z) in the model's space, under hips pitched by `hips_pitch`; an
    ankle out of reach is reached for in its direction."""
    dy, dz = ankle[0] - hip[0], ankle[1] - hip[1]
    reach = min(math.hypot(dy, dz), 2 * LEG * 0.9999)
    direction = math.degrees(math.atan2(-dz, -dy))  # 0 straight down, positive behind
    half = math.degrees(math.acos(reach / (2 * LEG)))  # the thigh's angle off the hip-ankle line
    thigh = direction - half
    return thigh - hips_pitch, 2 * half, thigh + 2 * half  # local thigh, knee, the shin's own angle


def planted_gait(length, duty, stance, ahead, lift, knee_run, bounce, arm, elbow, lean, twist, toe):
    """A walk or a run whose feet stay put on the ground: each foot is planted for `duty` of the
    cycle (the left one from phase 0, the right one from phase 0.5) while the body passes over it by
    `stance` metres, so the character covers ground at ground_speed(...) at a speed of 1; it strikes
    `ahead` of that stance in front of the hip. In between the foot swings forward, `lift` off the
    ground at most. The legs reach their feet by two-bone IK.
    With `knee_run` 0 the hips ride as high as the planted legs allow (a walk's vault over each
    foot); otherwise they keep the height at which a foot reaches the ground at its strike, dip by
    knee_run metres mid-stance (a run's spring) and rise by `bounce` while both feet are off the
    ground."""
    hip_y = HIP_JOINT[1]

    def foot(phase):
        """(ankle y, ankle z, foot pitch; planted) of a foot whose strike is at phase 0."""
        phase %= 1.0
        if phase < duty:
            u = phase / duty
            return ANKLE, stance * (ahead - u), 0.0, True
        u = (phase - duty) / (1 - duty)
        # Forward from behind to ahead, leaving and meeting the ground at rest (moving back under
        # the body as fast as the planted foot does): a cubic with those slopes at its ends.
        slope = -stance * (1 - duty) / duty
        z = (stance * ((ahead - 1) * (2 * u ** 3 - 3 * u ** 2 + 1) + ahead * (-2 * u ** 3 + 3 * u ** 2))
             + slope * (u ** 3 - 2 * u ** 2 + u) + slope * (u ** 3 - u ** 2))
        # Highest a third into the swing, the heel coming up behind, and down softly for the next
        # strike; toes down as the foot leaves the ground, level again as it lands.
        rise = 6.75 * u * (1 - u) ** 2
        return ANKLE + lift * rise, z, toe * math.sin(math.pi * u) * (1 - u), False

    reach = 2 * LEG * 0.995

    def hips_height(phase):
        if knee_run == 0:
            heights = []
            for f in (foot(phase), foot(phase + 0.5)):
                if f[3]:
                    heights.append(ANKLE + math.sqrt(reach * reach - f[1] * f[1]) - hip_y)
            return min(heights) if heights else ANKLE + reach - hip_y
        farthest = stance * max(ahead, 1 - ahead)
        strike = ANKLE + math.sqrt(reach * reach - farthest ** 2) - hip_y
        planted = [f for f in (foot(phase), foot(phase + 0.5)) if f[3]]
        if planted:  # lowest mid-stance, back up at the strike and the push-off
            u = ahead - planted[0][1] / stance
            return strike - knee_run * math.sin(math.pi * u)
        return strike + bounce * math.sin(math.pi * ((phase % 0.5) - duty) / (0.5 - duty))

    def pose(phase):
        c = math.cos(2 * math.pi * phase)  # +1 at 0: the left foot strikes, ahead
        hips_pitch = lean * 0.3
        height = hips_height(phase)
        p = math.radians(hips_pitch)
        hip = (height + hip_y * math.cos(p), hip_y * math.sin(p))  # the hip joint, pitched with the hips
        out = {
            "Hips@": (0, height, 0),
            # The hips do not turn: the legs must stay in the plane of their feet. The shoulders
            # turn against the swinging legs instead.
            "Hips": (hips_pitch, 0, 0),
            "Spine": (lean * 0.4, -twist * 0.6 * c, 0),
            "Chest": (lean * 0.3, -twist * 0.6 * c, 0),
            "Neck": (-lean * 0.5, 0, 0),
            "Head": (-lean * 0.3, 0, 0),
            "LeftUpperArm": (arm * c, 0, -8), "LeftLowerArm": (-elbow - 8 * c, 0, 0),
            "RightUpperArm": (-arm * c, 0, 8), "RightLowerArm": (-elbow + 8 * c, 0, 0),
            "LeftHand": (0, 0, 0), "RightHand": (0, 0, 0),
            "LeftFingers": (-35, 0, 0), "RightFingers": (-35, 0, 0),
        }
        for side, offset in (("Left", 0.0), ("Right", 0.5)):
            y, z, pitch, _ = foot(phase + offset)
            thigh, knee, shin = leg_angles(hip, (y, z), hips_pitch)
            out[side + "UpperLeg"] = (thigh, 0, 0)
            out[side + "LowerLeg"] = (knee, 0, 0)
            out[side + "Foot"] = (pitch - shin, 0, 0)
        return out
    return pose


# The planted gaits: length, duty, stance, ahead, lift, knee_run, bounce, arm, elbow, lean, twist,
# toe.
PLANTED = {
    "Walk": (1.1, 0.58, 0.62, 0.5, 0.09, 0.0, 0.0, 18, 18, 3, 4, 25),
    "Run": (0.72, 0.22, 0.46, 0.45, 0.2, 0.01, 0.04, 35, 75, 9, 6, 35),
}


def ground_speed(length, duty, stance):
    """Metres a second that a planted gait covers at a speed of 1."""
    return stance / (duty * length)


def idle(phase):
    b = math.sin(2 * math.pi * phase)
    b2 = math.sin(4 * math.pi * phase)
    look = math.sin(2 * math.pi * phase + 0.6)
    return {
        "Hips@": (0.006 * b, 0.93 - 0.004 * (0.5 + 0.5 * b2), 0),
        "Hips": (0, 0, 1.2 * b),
        "Spine": (1.0 - 1.2 * b2, 0, -0.8 * b), "Chest": (-1.0 - 1.5 * b2, 0, -0.4 * b),
        "Neck": (1.5, 4 * look, 0), "Head": (2 + 1.5 * b2, 5 * look, 1.5 * b),
        "LeftUpperArm": (2 + 2 * b2, 0, -7 - 1.5 * b2), "LeftLowerArm": (-10 - 2 * b2, 0, 0),
        "RightUpperArm": (2 + 2 * b2, 0, 7 + 1.5 * b2), "RightLowerArm": (-10 - 2 * b2, 0, 0),
        "LeftHand": (0, 0, -4), "RightHand": (0, 0, 4),
        "LeftFingers": (-18, 0, 0), "RightFingers": (-18, 0, 0),
        "LeftUpperLeg": (0, 0, -1.5 * b), "RightUpperLeg": (0, 0, -1.5 * b),
        "LeftFoot": (0, 0, 1.5 * b), "RightFoot": (0, 0, 1.5 * b),
    }


def excited(phase):
    """A cheer: both arms up in a V, hands waving, little hops on bent knees."""
    s = math.sin(2 * math.pi * phase)
    hop = max(0.0, math.sin(4 * math.pi * phase))  # two hops a cycle
    crouch = 1 - hop
    wave = math.sin(4 * math.pi * phase + 1.0)
    return {
        "Hips@": (0, 0.9 + 0.09 * hop - 0.02 * crouch, 0),
        "Hips": (-4 * hop, 0, 2 * s),
        "Spine": (-5 * hop, 0, -2 * s), "Chest": (-6, 0, -1.5 * s),
        "Neck": (-4, 0, 0), "Head": (-10 - 4 * hop, 6 * s, 5 * s),
        "LeftUpperArm": (-12 + 8 * wave, 0, -150 - 10 * wave), "LeftLowerArm": (-18, 0, -15 * wave),
        "RightUpperArm": (-12 - 8 * wave, 0, 150 - 10 * wave), "RightLowerArm": (-18, 0, -15 * wave),
        "LeftHand": (0, 0, -10 * wave), "RightHand": (0, 0, -10 * wave),
        "LeftFingers": (-5, 0, 0), "RightFingers": (-5, 0, 0),
        "LeftUpperLeg": (-25 * crouch, 0, -3), "LeftLowerLeg": (45 * crouch, 0, 0), "LeftFoot": (-20 * crouch, 0, 0),
        "RightUpperLeg": (-25 * crouch, 0, 3), "RightLowerLeg": (45 * crouch, 0, 0), "RightFoot": (-20 * crouch, 0, 0),
    }


def fall_frames():
    """A trip at full run: the body pitches forward, the arms reach out, and it lands face down."""
    run = gait(stride=45, knee=95, arm=45, elbow=85, lean=14, bob=0.035, twist=7)
    start = run(0.0)
    frames = [(0.0, start)]
    frames.append((0.18, {
        "Hips@": (0, 0.9, 0.18), "Hips": (28, 0, 0), "Spine": (8, 0, 0), "Chest": (6, 0, 0),
        "Neck": (-20, 0, 0), "Head": (-15, 0, 0),
        "LeftUpperArm": (-70, 0, -20), "LeftLowerArm": (-25, 0, 0),
        "RightUpperArm": (-80, 0, 20), "RightLowerArm": (-25, 0, 0),
        "LeftUpperLeg": (25, 0, 0), "LeftLowerLeg": (70, 0, 0), "LeftFoot": (10, 0, 0),
        "RightUpperLeg": (-20, 0, 0), "RightLowerLeg": (30, 0, 0), "RightFoot": (10, 0, 0),
        "LeftFingers": (-10, 0, 0), "RightFingers": (-10, 0, 0)}))
    frames.append((0.42, {
        "Hips@": (0, 0.55, 0.55), "Hips": (62, 0, 4), "Spine": (6, 0, 0), "Chest": (4, 0, 0),
        "Neck": (-30, 0, 0), "Head": (-20, 0, 0),
        "LeftUpperArm": (-125, 0, -25), "LeftLowerArm": (-20, 0, 0),
        "RightUpperArm": (-130, 0, 25), "RightLowerArm": (-20, 0, 0),
        "LeftUpperLeg": (30, 0, 0), "LeftLowerLeg": (40, 0, 0), "LeftFoot": (20, 0, 0),
        "RightUpperLeg": (10, 0, 0), "RightLowerLeg": (50, 0, 0), "RightFoot": (20, 0, 0),
        "LeftFingers": (0, 0, 0), "RightFingers": (0, 0, 0)}))
    frames.append((0.62, {
        "Hips@": (0, 0.16, 0.86), "Hips": (88, 0, 6), "Spine": (2, 0, 0), "Chest": (0, 0, 0),
        "Neck": (-28, 0, 0), "Head": (-18, 6, 0),
        "LeftUpperArm": (-150, 0, -40), "LeftLowerArm": (-30, 0, 0),
        "RightUpperArm": (-150, 0, 40), "RightLowerArm": (-30, 0, 0),
        "LeftUpperLeg": (12, 0, -4), "LeftLowerLeg": (25, 0, 0), "LeftFoot": (40, 0, 0),
        "RightUpperLeg": (6, 0, 4), "RightLowerLeg": (35, 0, 0), "RightFoot": (40, 0, 0),
        "LeftFingers": (0, 0, 0), "RightFingers": (0, 0, 0)}))
    # A small bounce on landing, then it lies still with the head turned to one side.
    frames.append((0.74, {
        "Hips@": (0, 0.19, 0.9), "Hips": (86, 0, 6), "Spine": (3, 0, 0), "Chest": (2, 0, 0),
        "Neck": (-18, 10, 0), "Head": (-10, 14, 0),
        "LeftUpperArm": (-150, 0, -48), "LeftLowerArm": (-40, 0, 0),
        "RightUpperArm": (-148, 0, 50), "RightLowerArm": (-42, 0, 0),
        "LeftUpperLeg": (14, 0, -5), "LeftLowerLeg": (30, 0, 0), "LeftFoot": (45, 0, 0),
        "RightUpperLeg": (8, 0, 5), "RightLowerLeg": (42, 0, 0), "RightFoot": (45, 0, 0),
        "LeftFingers": (-10, 0, 0), "RightFingers": (-10, 0, 0)}))
    frames.append((1.2, {
        "Hips@": (0, 0.14, 0.92), "Hips": (90, 0, 6), "Spine": (2, 0, 0), "Chest": (0, 0, 0),
        "Neck": (-12, 22, 0), "Head": (-6, 25, 0),
        "LeftUpperArm": (-145, 0, -55), "LeftLowerArm": (-50, 0, 0),
        "RightUpperArm": (-140, 0, 58), "RightLowerArm": (-52, 0, 0),
        "LeftUpperLeg": (14, 0, -6), "LeftLowerLeg": (32, 0, 0), "LeftFoot": (50, 0, 0),
        "RightUpperLeg": (8, 0, 6), "RightLowerLeg": (48, 0, 0), "RightFoot": (50, 0, 0),
        "LeftFingers": (-20, 0, 0), "RightFingers": (-20, 0, 0)}))
    return frames


def clips(bones):
    write_clip("Idle", 3.0, True, cycle(3.0, 8, idle), bones)
    # Cadences at 1x: a walk of 1.1 s a stride (110 steps a minute), a jog of 0.72 s (167), the
    # runner's run of 0.66 s (180; the game plays it faster still). The walk and the jog plant their
    # feet, so a character moved at their ground speed times the clip's speed does not slide.
    for name, gait_args in PLANTED.items():
        write_clip(name, gait_args[0], True, cycle(gait_args[0], 32, planted_gait(*gait_args)), bones,
                   ground_speed=ground_speed(*gait_args[:3]))
    write_clip("Running", 0.66, True, cycle(0.66, 8, gait(stride=45, knee=95, arm=45, elbow=85, lean=14,
                                                           bob=0.035, twist=7)), bones)
    write_clip("Fall", 1.2, False, fall_frames(), bones)
    write_clip("Excited", 1.0, True, cycle(1.0, 8, excited), bones)


def main():
    LOOKS[0]["clips"] = ["Idle", "Running", "Fall", "Excited", "Run", "Walk"]
    LOOKS[1]["clips"] = ["Idle", "Excited", "Running", "Fall", "Run", "Walk"]
    # Parts alike in every look are written once under their own name.
    shapes = [{k[len(l["name"]):]: json.dumps(v[1].json()) for k, v in body_parts(l).items()} for l in LOOKS]
    shared = {k for k in shapes[0] if all(s.get(k) == shapes[0][k] for s in shapes[1:])}
    for k in sorted(shared):
        write_json(os.path.join(HERE, "meshes", k + ".json"), json.loads(shapes[0][k]), compact=True)
    bones = None
    for look in LOOKS:
        bones = character(look, shared)
    clips(bones)


if __name__ == "__main__":
    main()
