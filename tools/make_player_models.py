#!/usr/bin/env python3
"""Builds the player source models, their textures and the pose clips.

Writes, byte for byte the same on every run:
  assets/models/PlayerForwardModel.glb, PlayerBackModel.glb  source models (glTF 2.0 binary)
  assets/models/SkinBase_p01.png, SkinBase_p02.png           base skin textures per model group
  assets/models/SkinTone_0.png .. SkinTone_5.png             skin-tone overlays
  assets/Kits/<Team>_Home.png, <Team>_Away.png, Numbers.png  kit masks and the number atlas
  assets/animation/PlayerClips.json                          pose clips for the animator's states

A source model holds one skeleton (root bone "Hips" at the top of the scene) and every part
variant at four levels of detail, named <part>_LOD0 .. <part>_LOD3: the kit and body parts at
the top, heads and hair in one folder per base model (p01_fwd_a/p01_fwd_a_head_03_LOD0),
accessories in accessories_helmet, accessories_headband and accessories_strapping. Every part
is skinned to the skeleton with four weights a vertex. Levels of detail come from the same
shapes with fewer segments.

Geometry is made in the game's left-handed frame (x right, y up, z forward, metres) and
mirrored in x on writing, as glTF is right-handed; the loader mirrors it back.

Usage: tools/make_player_models.py [--check]   (--check: fail when a file would change)
"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_files import png, write_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# ---------------------------------------------------------------------------------------------
# Skeleton: bone name, parent, bind position (forward build; a back is scaled, see BUILDS)
# ---------------------------------------------------------------------------------------------
BONES = [
    ("Hips", None, (0.0, 1.00, 0.0)),
    ("Spine", "Hips", (0.0, 1.14, 0.0)),
    ("Chest", "Spine", (0.0, 1.32, 0.0)),
    ("Neck", "Chest", (0.0, 1.56, 0.0)),
    ("Head", "Neck", (0.0, 1.66, 0.0)),
    ("Shoulder.L", "Chest", (-0.08, 1.50, 0.0)),
    ("UpperArm.L", "Shoulder.L", (-0.22, 1.48, 0.0)),
    ("LowerArm.L", "UpperArm.L", (-0.25, 1.20, 0.0)),
    ("Hand.L", "LowerArm.L", (-0.26, 0.96, 0.0)),
    ("Shoulder.R", "Chest", (0.08, 1.50, 0.0)),
    ("UpperArm.R", "Shoulder.R", (0.22, 1.48, 0.0)),
    ("LowerArm.R", "UpperArm.R", (0.25, 1.20, 0.0)),
    ("Hand.R", "LowerArm.R", (0.26, 0.96, 0.0)),
    ("UpperLeg.L", "Hips", (-0.10, 0.94, 0.0)),
    ("LowerLeg.L", "UpperLeg.L", (-0.10, 0.52, 0.0)),
    ("Foot.L", "LowerLeg.L", (-0.10, 0.09, 0.0)),
    ("UpperLeg.R", "Hips", (0.10, 0.94, 0.0)),
    ("LowerLeg.R", "UpperLeg.R", (0.10, 0.52, 0.0)),
    ("Foot.R", "LowerLeg.R", (0.10, 0.09, 0.0)),
]
BONE_INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}

# Builds: prefix in names, girth (x and z scale of the body) and height scale.
BUILDS = {
    "fwd": {"file": "PlayerForwardModel", "kit": "player_forward_kit", "body": "player_forward_body",
            "strap": "forward", "girth": 1.18, "height": 1.0},
    "back": {"file": "PlayerBackModel", "kit": "player_back_kit", "body": "player_back_body",
             "strap": "back", "girth": 0.96, "height": 0.97},
}
LODS = 4
# Segments around a limb and rings along it, per level of detail.
SIDES = [10, 7, 5, 3]
HEAD_SEGMENTS = [(10, 7), (7, 5), (5, 4), (4, 3)]
HEAD_SHAPES = {"a": (1.0, 1.0, 1.0), "b": (1.06, 0.96, 1.02), "c": (0.94, 1.05, 0.98),
               "d": (1.04, 1.04, 1.08), "e": (0.97, 0.98, 0.94)}  # width, height, depth
GROUPS = {"p01": {"colours": 4, "heads": 10, "hair": 13}, "p02": {"colours": 2, "heads": 8, "hair": 9}}
HAIR_STYLES = 3

# ---------------------------------------------------------------------------------------------
# Texture layouts (u, v with v up, as the game samples them)
# ---------------------------------------------------------------------------------------------
# Kit mask: red channel = second colour, green = base colour, blue = white trim.
KIT_SIZE = 128
KIT_UV = {
    "shirt": (0.0, 0.5, 0.5, 1.0),      # u0, v0, u1, v1; the torso wraps around it
    "sleeve": (0.5, 0.75, 0.75, 1.0),
    "socks": (0.75, 0.75, 1.0, 1.0),
    "shorts": (0.5, 0.5, 1.0, 0.75),
    "boots": (0.0, 0.0, 0.25, 0.25),
    "tape": (0.25, 0.0, 0.5, 0.25),
    "helmet": (0.5, 0.0, 0.75, 0.25),
}
# The shirt number sits on the upper back: the torso wraps once round the shirt's u range
# starting at the right side (u 0), so the back's centre is at three quarters of it. The kit
# shader maps this rectangle onto the number tile (Shaders.json holds the same numbers).
NUMBER_RECT = (0.325, 0.63, 0.1, 0.24)  # u, v, width, height
SKIN_SIZE = 64
SKIN_POINT = (0.1, 0.1)  # plain skin, away from the face
HAIR_SWATCH_U = [0.5625, 0.6875, 0.8125, 0.9375]
HAIR_COLOURS = {
    "p01": [(40, 30, 24), (110, 70, 40), (215, 180, 110), (160, 70, 35)],
    "p02": [(22, 18, 16), (60, 40, 28), (22, 18, 16), (60, 40, 28)],
}
SKIN_TONES = [(236, 200, 170), (215, 170, 135), (190, 140, 100), (150, 105, 72), (110, 75, 50), (80, 55, 38)]

# ---------------------------------------------------------------------------------------------
# Mesh building
# ---------------------------------------------------------------------------------------------


class MeshData:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.joints, self.weights, self.indices = [], [], [], [], [], []

    def vertex(self, p, n, uv, bones):
        """bones: list of (bone name, weight), at most four."""
        joints = [BONE_INDEX[b] for b, _ in bones] + [0] * (4 - len(bones))
        weights = [w for _, w in bones] + [0.0] * (4 - len(bones))
        self.positions.append(tuple(round(c, 5) for c in p))
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.normals.append(tuple(round(c / length, 5) for c in n))
        self.uvs.append((round(uv[0], 5), round(uv[1], 5)))
        self.joints.append(tuple(joints))
        self.weights.append(tuple(weights))
        return len(self.positions) - 1

    def tri(self, a, b, c):
        self.indices += [a, b, c]

    def append(self, other):
        base = len(self.positions)
        for name in ("positions", "normals", "uvs", "joints", "weights"):
            getattr(self, name).extend(getattr(other, name))
        self.indices += [i + base for i in other.indices]


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def tube(mesh, start, end, r0, r1, bone, parent, sides, uv_rect, girth=1.0, blend_start=True, caps=False, wrap_u=None):
    """A tapered tube from `start` to `end` (vertical-ish), skinned to `bone`, its first ring
    shared half and half with `parent` so the joint bends smoothly. Faces point outward; with
    the game's left-handed frame a triangle (a, b, c) faces the viewer when clockwise."""
    rings = 3 if sides > 3 else 2
    axis = tuple(e - s for s, e in zip(start, end))
    length = math.sqrt(sum(c * c for c in axis))
    up = tuple(c / length for c in axis)
    # Two directions across the axis.
    ref = (0.0, 0.0, 1.0) if abs(up[2]) < 0.9 else (1.0, 0.0, 0.0)
    side = norm(cross(up, ref))
    fwd = norm(cross(side, up))
    u0, v0, u1, v1 = uv_rect
    first = len(mesh.positions)
    for ring in range(rings):
        t = ring / (rings - 1)
        centre = lerp(start, end, t)
        radius = r0 + (r1 - r0) * t
        if ring == 0 and blend_start and parent is not None:
            bones = [(bone, 0.5), (parent, 0.5)]
        else:
            bones = [(bone, 1.0)]
        for s in range(sides + 1):
            a = 2.0 * math.pi * s / sides
            d = tuple(math.cos(a) * side[i] * girth + math.sin(a) * fwd[i] for i in range(3))
            n = tuple(math.cos(a) * side[i] + math.sin(a) * fwd[i] for i in range(3))
            p = tuple(centre[i] + d[i] * radius for i in range(3))
            u = u0 + (u1 - u0) * s / sides if wrap_u is None else wrap_u(s / sides)
            mesh.vertex(p, n, (u, v0 + (v1 - v0) * t), bones)
    row = sides + 1
    for ring in range(rings - 1):
        for s in range(sides):
            a = first + ring * row + s
            b = a + 1
            c = a + row
            d = c + 1
            mesh.tri(a, d, b)
            mesh.tri(a, c, d)
    if caps:
        for ring, sign in ((0, 1), (rings - 1, -1)):
            centre = start if ring == 0 else end
            normal = tuple(-sign * c for c in up)
            bones = [(bone, 1.0)]
            mid = mesh.vertex(centre, normal, (u0, v0), bones)
            for s in range(sides):
                a = first + ring * row + s
                if sign > 0:
                    mesh.tri(mid, a + 1, a)
                else:
                    mesh.tri(mid, a, a + 1)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(sum(c * c for c in a)) or 1.0
    return tuple(c / length for c in a)


def ellipsoid(mesh, centre, radii, bone, segments, rings, uv_of, lat_range=(0.0, 1.0), open_bottom=False):
    """An ellipsoid (or a band of it between two latitudes, 0 bottom to 1 top) skinned to `bone`.
    uv_of(u, v) gives the texture coordinate of longitude u (0 at the front, running over the
    right) and latitude v."""
    first = len(mesh.positions)
    lo, hi = lat_range
    for r in range(rings + 1):
        lat = lo + (hi - lo) * r / rings
        phi = math.pi * (lat - 0.5)
        for s in range(segments + 1):
            lon = s / segments
            theta = 2.0 * math.pi * lon
            n = (math.sin(theta) * math.cos(phi), math.sin(phi), math.cos(theta) * math.cos(phi))
            p = tuple(centre[i] + n[i] * radii[i] for i in range(3))
            mesh.vertex(p, tuple(n[i] / radii[i] for i in range(3)), uv_of(lon, lat), [(bone, 1.0)])
    row = segments + 1
    for r in range(rings):
        for s in range(segments):
            a = first + r * row + s
            b = a + 1
            c = a + row
            d = c + 1
            mesh.tri(a, b, d)
            mesh.tri(a, d, c)


def box(mesh, lo, hi, bone, uv_point):
    faces = [((1, 0, 0), 0, 1), ((-1, 0, 0), 0, -1), ((0, 1, 0), 1, 1), ((0, -1, 0), 1, -1), ((0, 0, 1), 2, 1), ((0, 0, -1), 2, -1)]
    for normal, axis, sign in faces:
        a1, a2 = [i for i in range(3) if i != axis]
        corners = []
        for c1, c2 in ((0, 0), (1, 0), (1, 1), (0, 1)):
            p = [0.0, 0.0, 0.0]
            p[axis] = hi[axis] if sign > 0 else lo[axis]
            p[a1] = hi[a1] if c1 else lo[a1]
            p[a2] = hi[a2] if c2 else lo[a2]
            corners.append(mesh.vertex(p, normal, uv_point, [(bone, 1.0)]))
        # Orient so the face looks along its normal in a left-handed frame.
        a, b, c, d = corners
        e1 = [mesh.positions[b][i] - mesh.positions[a][i] for i in range(3)]
        e2 = [mesh.positions[c][i] - mesh.positions[a][i] for i in range(3)]
        facing = sum(x * y for x, y in zip(cross(e1, e2), normal))
        if facing < 0:
            mesh.tri(a, b, c), mesh.tri(a, c, d)
        else:
            mesh.tri(a, c, b), mesh.tri(a, d, c)


def rect_uv(name, fu=0.5, fv=0.5):
    u0, v0, u1, v1 = KIT_UV[name]
    return (u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv)


def bone_pos(name, build):
    p = BONES[BONE_INDEX[name]][2]
    b = BUILDS[build]
    return (p[0] * b["girth"], p[1] * b["height"], p[2])


def side_pairs():
    return (("L", -1.0), ("R", 1.0))


def kit_mesh(build, lod):
    b = BUILDS[build]
    g = b["girth"]
    sides = SIDES[lod]
    m = MeshData()
    P = lambda n: bone_pos(n, build)
    u0, v0, u1, v1 = KIT_UV["shirt"]
    # Torso: hips to neck in two tubes, the shirt wrapping once around from the front centre.
    wrap = lambda f: u0 + (u1 - u0) * f
    tube(m, lerp(P("Hips"), P("Spine"), 0.4), P("Chest"), 0.15, 0.17, "Spine", "Hips", sides + 2, (u0, v0, u1, v0 + 0.25), g * 1.15, wrap_u=wrap)
    tube(m, P("Chest"), (0, P("Neck")[1] - 0.02, 0), 0.17, 0.09, "Chest", "Spine", sides + 2, (u0, v0 + 0.25, u1, v1), g * 1.35, wrap_u=wrap)
    # Shorts: pelvis and the top of each thigh.
    tube(m, (0, P("Hips")[1] - 0.12, 0), lerp(P("Hips"), P("Spine"), 0.5), 0.15, 0.15, "Hips", None, sides + 2, KIT_UV["shorts"], g * 1.15)
    for s, sign in side_pairs():
        hip = P("UpperLeg." + s)
        knee = P("LowerLeg." + s)
        tube(m, hip, lerp(hip, knee, 0.45), 0.09 * g, 0.08 * g, "UpperLeg." + s, "Hips", sides, KIT_UV["shorts"])
        # Sleeves on the upper arm.
        shoulder = P("UpperArm." + s)
        elbow = P("LowerArm." + s)
        tube(m, P("Shoulder." + s), lerp(shoulder, elbow, 0.45), 0.07 * g, 0.058 * g, "UpperArm." + s, "Shoulder." + s, sides, KIT_UV["sleeve"])
        # Socks and boots.
        ankle = P("Foot." + s)
        tube(m, lerp(knee, ankle, 0.15), ankle, 0.058 * g, 0.045 * g, "LowerLeg." + s, "UpperLeg." + s, sides, KIT_UV["socks"])
        box(m, (ankle[0] - 0.045, 0.0, -0.06), (ankle[0] + 0.045, ankle[1] + 0.02, 0.17), "Foot." + s, rect_uv("boots"))
    return m


def skin_mesh(build, lod):
    g = BUILDS[build]["girth"]
    sides = SIDES[lod]
    m = MeshData()
    P = lambda n: bone_pos(n, build)
    uv = (SKIN_POINT[0], SKIN_POINT[0], SKIN_POINT[1], SKIN_POINT[1])
    tube(m, (0, P("Neck")[1] - 0.05, 0), (0, P("Head")[1] + 0.02, 0), 0.06 * g, 0.055 * g, "Neck", "Chest", sides, (0.1, 0.1, 0.1, 0.1))
    for s, _ in side_pairs():
        shoulder, elbow, wrist = P("UpperArm." + s), P("LowerArm." + s), P("Hand." + s)
        tube(m, lerp(shoulder, elbow, 0.4), elbow, 0.055 * g, 0.05 * g, "UpperArm." + s, "Shoulder." + s, sides, uv)
        tube(m, elbow, wrist, 0.05 * g, 0.038 * g, "LowerArm." + s, "UpperArm." + s, sides, uv)
        box(m, (wrist[0] - 0.025, wrist[1] - 0.15, -0.035), (wrist[0] + 0.025, wrist[1], 0.035), "Hand." + s, SKIN_POINT)
        hip, knee, ankle = P("UpperLeg." + s), P("LowerLeg." + s), P("Foot." + s)
        tube(m, lerp(hip, knee, 0.4), knee, 0.082 * g, 0.062 * g, "UpperLeg." + s, "Hips", sides, uv)
        tube(m, knee, lerp(knee, ankle, 0.2), 0.062 * g, 0.06 * g, "LowerLeg." + s, "UpperLeg." + s, sides, uv)
    return m


def head_centre(build):
    h = bone_pos("Head", build)
    return (0.0, h[1] + 0.11, 0.01)


HEAD_RADII = (0.095, 0.125, 0.11)


def face_uv(lon, lat):
    # The face half of the skin texture: longitude across u 0..0.5, latitude up v 0..1.
    return (0.5 * lon, lat)


def swatch_uv(colour):
    return lambda lon, lat: (HAIR_SWATCH_U[colour % 4], 0.5)


def head_mesh(build, shape, beard, colour, lod):
    """beard: None, 'short' or 'long'."""
    w, h, d = HEAD_SHAPES[shape]
    seg, rings = HEAD_SEGMENTS[lod]
    c = head_centre(build)
    radii = (HEAD_RADII[0] * w, HEAD_RADII[1] * h, HEAD_RADII[2] * d)
    m = MeshData()
    ellipsoid(m, c, radii, "Head", seg, rings, face_uv)
    if beard is not None:
        depth = 0.02 if beard == "short" else 0.05
        jaw = (c[0], c[1] - radii[1] * 0.55 - depth * 0.5, c[2] + radii[2] * 0.35)
        ellipsoid(m, jaw, (radii[0] * 0.85, radii[1] * 0.35 + depth, radii[2] * 0.7), "Head", max(seg - 2, 3),
                  max(rings - 2, 2), swatch_uv(colour), (0.0, 0.6))
    return m


def hair_mesh(build, shape, style, colour, lod):
    """style 0 is no hair: an empty part keeps the name resolvable with nothing drawn."""
    m = MeshData()
    if style == 0:
        return m
    w, h, d = HEAD_SHAPES[shape]
    seg, rings = HEAD_SEGMENTS[lod]
    c = head_centre(build)
    grow = {1: 1.06, 2: 1.12, 3: 1.04}[style]
    radii = (HEAD_RADII[0] * w * grow, HEAD_RADII[1] * h * grow, HEAD_RADII[2] * d * grow)
    if style == 3:  # a ridge over the top, front to back
        radii = (radii[0] * 0.35, radii[1] * 1.08, radii[2] * 1.05)
    low = {1: 0.62, 2: 0.45, 3: 0.55}[style]
    centre = (c[0], c[1] + 0.005, c[2] - 0.008)
    ellipsoid(m, centre, radii, "Head", seg, max(rings - 2, 2), swatch_uv(colour), (low, 1.0))
    return m


def helmet_mesh(build, lod):
    seg, rings = HEAD_SEGMENTS[lod]
    c = head_centre(build)
    m = MeshData()
    radii = tuple(r * 1.16 for r in HEAD_RADII)
    ellipsoid(m, (c[0], c[1] + 0.005, c[2] - 0.005), radii, "Head", seg, max(rings - 1, 2), lambda u, v: rect_uv("helmet", u, v), (0.5, 1.0))
    return m


def headband_mesh(build, lod):
    c = head_centre(build)
    m = MeshData()
    tube(m, (0, c[1] + 0.005, c[2]), (0, c[1] + 0.04, c[2]), 0.112, 0.108, "Head", None, SIDES[lod] + 2,
         KIT_UV["tape"], 0.95, blend_start=False)
    return m


def strap_mesh(build, limb, side, lod):
    P = lambda n: bone_pos(n, build)
    g = BUILDS[build]["girth"]
    m = MeshData()
    if limb == "wrist":
        a, b = P("LowerArm." + side), P("Hand." + side)
        tube(m, lerp(a, b, 0.82), lerp(a, b, 0.98), 0.043 * g, 0.042 * g, "LowerArm." + side, None, SIDES[lod], KIT_UV["tape"], blend_start=False)
    else:
        a, b = P("UpperLeg." + side), P("LowerLeg." + side)
        tube(m, lerp(a, b, 0.5), lerp(a, b, 0.62), 0.09 * g, 0.088 * g, "UpperLeg." + side, None, SIDES[lod], KIT_UV["tape"], blend_start=False)
    return m


def decode_head(group, number):
    """The beard and colour of head model `number` of a model group (see the generator's names)."""
    if number <= 1:
        return None, 0
    if group == "p01":
        return ("short", number - 2) if number < 6 else ("long", number - 6)
    return ("short", number - 2) if number < 4 else ("long", number - 4)


def decode_hair(group, number):
    if number == 0:
        return 0, 0
    k = 4 if group == "p01" else 2
    return min((number - 1) // k + 1, HAIR_STYLES), (number - 1) % k

# ---------------------------------------------------------------------------------------------
# glTF writing
# ---------------------------------------------------------------------------------------------


class GlbWriter:
    def __init__(self):
        self.bin = bytearray()
        self.views, self.accessors, self.meshes = [], [], []
        self.mesh_cache = {}

    def _view(self, data):
        while len(self.bin) % 4:
            self.bin.append(0)
        offset = len(self.bin)
        self.bin += data
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(data)})
        return len(self.views) - 1

    def _accessor(self, data, component, count, kind, extra=None):
        a = {"bufferView": self._view(data), "componentType": component, "count": count, "type": kind}
        if extra:
            a.update(extra)
        self.accessors.append(a)
        return len(self.accessors) - 1

    def mesh(self, name, m, material):
        """Adds mesh data (shared when identical) and returns its index. Converts to glTF's
        right-handed frame: x mirrored, winding reversed, v flipped."""
        key = (tuple(m.positions), tuple(m.normals), tuple(m.uvs), tuple(m.joints), tuple(m.weights), tuple(m.indices), material)
        if key in self.mesh_cache:
            return self.mesh_cache[key]
        prim = {"attributes": {}, "material": material}
        if m.positions:
            pos = [(-p[0], p[1], p[2]) for p in m.positions]
            lo = [min(p[i] for p in pos) for i in range(3)]
            hi = [max(p[i] for p in pos) for i in range(3)]
            n = len(pos)
            prim["attributes"]["POSITION"] = self._accessor(b"".join(struct.pack("<3f", *p) for p in pos), 5126, n, "VEC3",
                                                            {"min": [round(x, 5) for x in lo], "max": [round(x, 5) for x in hi]})
            prim["attributes"]["NORMAL"] = self._accessor(b"".join(struct.pack("<3f", -q[0], q[1], q[2]) for q in m.normals), 5126, n, "VEC3")
            prim["attributes"]["TEXCOORD_0"] = self._accessor(b"".join(struct.pack("<2f", t[0], 1.0 - t[1]) for t in m.uvs), 5126, n, "VEC2")
            prim["attributes"]["JOINTS_0"] = self._accessor(b"".join(struct.pack("<4B", *j) for j in m.joints), 5121, n, "VEC4")
            prim["attributes"]["WEIGHTS_0"] = self._accessor(b"".join(struct.pack("<4f", *w) for w in m.weights), 5126, n, "VEC4")
            idx = []
            for t in range(0, len(m.indices), 3):
                idx += [m.indices[t], m.indices[t + 2], m.indices[t + 1]]
            prim["indices"] = self._accessor(b"".join(struct.pack("<H", i) for i in idx), 5123, len(idx), "SCALAR")
        else:
            # An empty part: one degenerate triangle at the head, drawing nothing.
            prim["attributes"]["POSITION"] = self._accessor(struct.pack("<9f", *([0.0] * 9)), 5126, 3, "VEC3",
                                                            {"min": [0, 0, 0], "max": [0, 0, 0]})
            prim["attributes"]["JOINTS_0"] = self._accessor(struct.pack("<12B", *([BONE_INDEX["Head"], 0, 0, 0] * 3)), 5121, 3, "VEC4")
            prim["attributes"]["WEIGHTS_0"] = self._accessor(struct.pack("<12f", *([1.0, 0, 0, 0] * 3)), 5126, 3, "VEC4")
        self.meshes.append({"name": name, "primitives": [prim]})
        self.mesh_cache[key] = len(self.meshes) - 1
        return len(self.meshes) - 1


def build_model(build):
    w = GlbWriter()
    nodes = []

    def node(name, **kw):
        nodes.append(dict(name=name, **kw))
        return len(nodes) - 1

    # Skeleton: bones carry no rotation in the bind pose, so each inverse bind matrix is a
    # translation by minus the bone's position.
    bone_nodes = []
    for name, parent, _ in BONES:
        p = bone_pos(name, build)
        pp = bone_pos(parent, build) if parent else (0.0, 0.0, 0.0)
        local = [round(p[i] - pp[i], 5) for i in range(3)]
        local[0] = -local[0]
        bone_nodes.append(node(name, translation=[x + 0.0 for x in local]))
    for i, (name, parent, _) in enumerate(BONES):
        if parent:
            nodes[bone_nodes[BONE_INDEX[parent]]].setdefault("children", []).append(bone_nodes[i])
    ibm = bytearray()
    for name, _, _ in BONES:
        p = bone_pos(name, build)
        ibm += struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, round(p[0], 5), -round(p[1], 5), -round(p[2], 5), 1)
    w.skins = [{"joints": bone_nodes, "inverseBindMatrices": w._accessor(bytes(ibm), 5126, len(BONES), "MAT4"), "skeleton": bone_nodes[0]}]
    KIT, SKIN = 0, 1

    def part(name, meshdata, material):
        return node(name, mesh=w.mesh(name, meshdata, material), skin=0)

    roots = [bone_nodes[0]]
    b = BUILDS[build]
    for lod in range(LODS):
        roots.append(part("%s_LOD%d" % (b["kit"], lod), kit_mesh(build, lod), KIT))
    for lod in range(LODS):
        roots.append(part("%s_LOD%d" % (b["body"], lod), skin_mesh(build, lod), SKIN))
    for group, info in GROUPS.items():
        for shape in "abcde":
            base = "%s_%s_%s" % (group, build, shape)
            children = []
            for number in range(info["heads"]):
                beard, colour = decode_head(group, number)
                for lod in range(LODS):
                    children.append(part("%s_head_%02d_LOD%d" % (base, number, lod), head_mesh(build, shape, beard, colour, lod), SKIN))
            for number in range(info["hair"]):
                style, colour = decode_hair(group, number)
                for lod in range(LODS):
                    children.append(part("%s_hair_%02d_LOD%d" % (base, number, lod), hair_mesh(build, shape, style, colour, lod), SKIN))
            roots.append(node(base, children=children))
    helmet = [part("helmet_p01_%s_a_LOD%d" % (build, lod), helmet_mesh(build, lod), KIT) for lod in range(LODS)]
    roots.append(node("accessories_helmet", children=helmet))
    band = [part("strap_p01_%s_a_head_LOD%d" % (build, lod), headband_mesh(build, lod), KIT) for lod in range(LODS)]
    roots.append(node("accessories_headband", children=band))
    straps = []
    for limb in ("wrist", "leg"):
        for side in ("l", "r"):
            for lod in range(LODS):
                straps.append(part("strap_%s_%s_%s_LOD%d" % (b["strap"], limb, side, lod), strap_mesh(build, limb, side.upper(), lod), KIT))
    roots.append(node("accessories_strapping", children=straps))

    doc = {
        "asset": {"version": "2.0", "generator": "tools/make_player_models.py"},
        "scene": 0,
        "scenes": [{"name": b["file"], "nodes": roots}],
        "nodes": nodes,
        "meshes": w.meshes,
        "skins": w.skins,
        "materials": [{"name": "Kit", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}},
                      {"name": "Skin", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}],
        "accessors": w.accessors,
        "bufferViews": w.views,
        "buffers": [{"byteLength": len(w.bin)}],
    }
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    return pack_glb(text, bytes(w.bin))


def pack_glb(text, binary):
    text += b" " * ((4 - len(text) % 4) % 4)
    binary += b"\0" * ((4 - len(binary) % 4) % 4)
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text +
            struct.pack("<I4s", len(binary), b"BIN\0") + binary)

# ---------------------------------------------------------------------------------------------
# Textures
# ---------------------------------------------------------------------------------------------




def uv_of_pixel(x, y, size):
    return ((x + 0.5) / size, 1.0 - (y + 0.5) / size)


def in_rect(u, v, rect):
    return rect[0] <= u < rect[2] and rect[1] <= v < rect[3]


PATTERNS = ["plain", "hoops", "collar", "sash", "band"]


def kit_mask(pattern):
    base, second, trim = (0, 255, 0, 255), (255, 0, 0, 255), (0, 0, 255, 255)

    def pixel(x, y):
        u, v = uv_of_pixel(x, y, KIT_SIZE)
        if in_rect(u, v, KIT_UV["shirt"]):
            fu = (u - KIT_UV["shirt"][0]) / 0.5
            fv = (v - KIT_UV["shirt"][1]) / 0.5
            if fv > 0.93:
                return trim if pattern != "plain" else second  # collar
            if pattern == "hoops" and int(fv * 8) % 2 == 1:
                return second
            if pattern == "sash" and fu < 0.5 and abs(fu * 2 - fv) < 0.1:  # the front only, clear of the number
                return second
            if pattern == "band" and 0.08 < fv < 0.2:
                return second
            return base
        if in_rect(u, v, KIT_UV["sleeve"]):
            return second if (v - KIT_UV["sleeve"][1]) < 0.03 else base
        if in_rect(u, v, KIT_UV["shorts"]):
            return second
        if in_rect(u, v, KIT_UV["socks"]):
            return second if int((v - 0.75) * 40) % 3 == 0 else base
        if in_rect(u, v, KIT_UV["boots"]):
            return (20, 20, 20, 255)
        if in_rect(u, v, KIT_UV["tape"]):
            return (235, 235, 235, 255)
        if in_rect(u, v, KIT_UV["helmet"]):
            return (0, 90, 0, 255)
        return base
    return png(KIT_SIZE, KIT_SIZE, pixel)


# 5x7 digit glyphs, one row of five bits each, top row first.
DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def number_atlas():
    """256 x 256, 25 tiles of 51 pixels, five a row, numbers 1 to 25 in reading order from the
    top left; white digits on transparency."""
    size, tile, scale = 256, 51, 3

    def pixel(x, y):
        col, row = x // tile, y // tile
        if col > 4 or row > 4:
            return (0, 0, 0, 0)
        text = str(row * 5 + col + 1)
        width = len(text) * 6 * scale - scale
        lx = x - col * tile - (tile - width) // 2
        ly = y - row * tile - (tile - 7 * scale) // 2
        if lx < 0 or ly < 0 or ly >= 7 * scale:
            return (0, 0, 0, 0)
        glyph, gx = divmod(lx // scale, 6)
        if glyph >= len(text) or gx >= 5:
            return (0, 0, 0, 0)
        return (255, 255, 255, 255) if DIGITS[text[glyph]][ly // scale][gx] == "1" else (0, 0, 0, 0)
    return png(size, size, pixel)


def face_feature(u, v):
    """Eyes, brows and mouth on the face half (longitude 0 is the front, at u 0 and 0.5)."""
    lon = (u / 0.5) % 1.0
    d = min(lon, 1.0 - lon)  # distance round from the front centre, 0..0.5
    if 0.62 < v < 0.69 and 0.035 < d < 0.095:
        return (30, 25, 25)
    if 0.71 < v < 0.735 and 0.03 < d < 0.1:
        return (60, 45, 35)
    if 0.36 < v < 0.39 and d < 0.05:
        return (120, 55, 50)
    return None


def skin_base(group):
    def pixel(x, y):
        u, v = uv_of_pixel(x, y, SKIN_SIZE)
        if u >= 0.5:
            return HAIR_COLOURS[group][min(int((u - 0.5) * 8), 3)] + (255,)
        feature = face_feature(u, v)
        return (feature if feature else (200, 160, 130)) + (255,)
    return png(SKIN_SIZE, SKIN_SIZE, pixel)


def skin_tone(tone):
    """The tone over the skin half; transparent over hair and the face's features."""
    def pixel(x, y):
        u, v = uv_of_pixel(x, y, SKIN_SIZE)
        if u >= 0.5 or face_feature(u, v):
            return (0, 0, 0, 0)
        return SKIN_TONES[tone] + (255,)
    return png(SKIN_SIZE, SKIN_SIZE, pixel)


def team_kits():
    teams = []
    with open(os.path.join(ROOT, "assets/teams/TeamList.json")) as f:
        listed = json.load(f)
    names = sorted(os.path.splitext(n)[0] for n in os.listdir(os.path.join(ROOT, "assets/teams")) if n.endswith(".json") and n != "TeamList.json")
    del listed
    for i, name in enumerate(names):
        with open(os.path.join(ROOT, "assets/teams", name + ".json")) as f:
            team = json.load(f)
        for k, kit in enumerate(team.get("Kits", [])):
            texture = kit.get("KitTextureName", "")
            if texture.startswith("Kits/"):
                teams.append((texture[len("Kits/"):], PATTERNS[(i * 2 + k) % len(PATTERNS)]))
    return teams

# ---------------------------------------------------------------------------------------------
# Clips: per clip, keys of bone rotations (Euler degrees x, y, z in the game's frame).
# ---------------------------------------------------------------------------------------------


def cycle(length, keys, loop=True):
    return {"length": length, "loop": loop, "keys": keys}


def pose(t, **bones):
    return {"time": t, "bones": {k.replace("_", "."): v for k, v in bones.items()}}


def run_keys(stride, lean):
    def at(t, s):
        return pose(t, Spine=[lean, 0, 0], UpperLeg_L=[-stride * s, 0, 0], UpperLeg_R=[stride * s, 0, 0],
                    LowerLeg_L=[stride * 1.1 * max(0, s), 0, 0], LowerLeg_R=[stride * 1.1 * max(0, -s), 0, 0],
                    UpperArm_L=[stride * 0.8 * s, 0, 0], UpperArm_R=[-stride * 0.8 * s, 0, 0],
                    LowerArm_L=[-60, 0, 0], LowerArm_R=[-60, 0, 0])
    return [at(0.0, 1), at(0.25, 0), at(0.5, -1), at(0.75, 0), at(1.0, 1)]


def clips():
    c = {
        # A positive turn about z swings a hanging left arm in toward the body: idle arms hang
        # a little out, bound and passing arms reach in.
        "Idle": cycle(4.0, [pose(0, Spine=[0, 0, 0], UpperArm_L=[0, 0, -6], UpperArm_R=[0, 0, 6]),
                            pose(0.5, Spine=[3, 0, 0], UpperArm_L=[0, 0, -8], UpperArm_R=[0, 0, 8]),
                            pose(1, Spine=[0, 0, 0], UpperArm_L=[0, 0, -6], UpperArm_R=[0, 0, 6])]),
        "Run": cycle(0.7, run_keys(28, 8)),
        "Sprint": cycle(0.55, run_keys(45, 16)),
        "Pass": cycle(0.5, [pose(0, Chest=[0, -35, 0], UpperArm_L=[-50, 0, 20], UpperArm_R=[-50, 0, -20]),
                            pose(0.5, Chest=[0, 30, 0], UpperArm_L=[-80, 0, 10], UpperArm_R=[-80, 0, -10]),
                            pose(1, Chest=[0, 0, 0], UpperArm_L=[-20, 0, 0], UpperArm_R=[-20, 0, 0])], False),
        "Catch": cycle(0.8, [pose(0, UpperArm_L=[-70, 0, 15], UpperArm_R=[-70, 0, -15], LowerArm_L=[-30, 0, 0], LowerArm_R=[-30, 0, 0]),
                             pose(1, UpperArm_L=[-30, 0, 5], UpperArm_R=[-30, 0, -5], LowerArm_L=[-70, 0, 0], LowerArm_R=[-70, 0, 0])], False),
        "Kick": cycle(0.9, [pose(0, UpperLeg_R=[40, 0, 0], LowerLeg_R=[70, 0, 0], UpperArm_L=[-40, 0, 30]),
                            pose(0.45, UpperLeg_R=[-80, 0, 0], LowerLeg_R=[5, 0, 0], UpperArm_L=[-60, 0, 50], Spine=[-10, 0, 0]),
                            pose(1, UpperLeg_R=[0, 0, 0], LowerLeg_R=[0, 0, 0])], False),
        "Tackle": cycle(1.0, [pose(0, Hips=[30, 0, 0], UpperArm_L=[-90, 0, 10], UpperArm_R=[-90, 0, -10], UpperLeg_L=[-40, 0, 0], LowerLeg_L=[50, 0, 0]),
                              pose(1, Hips=[50, 0, 0], UpperArm_L=[-110, 0, 30], UpperArm_R=[-110, 0, -30], UpperLeg_L=[-60, 0, 0], LowerLeg_L=[70, 0, 0])], False),
        "Dive": cycle(0.6, [pose(0, Hips=[45, 0, 0], UpperArm_L=[-150, 0, 0], UpperArm_R=[-150, 0, 0]),
                            pose(1, Hips=[85, 0, 0], UpperArm_L=[-170, 0, 0], UpperArm_R=[-170, 0, 0], UpperLeg_L=[10, 0, 0], UpperLeg_R=[10, 0, 0])], False),
        "Tackled": cycle(0.9, [pose(0, Hips=[-20, 0, 0], UpperArm_L=[-40, 0, 60], UpperArm_R=[-40, 0, -60]),
                               pose(1, Hips=[-80, 0, 0], UpperArm_L=[-90, 0, 80], UpperArm_R=[-90, 0, -80], UpperLeg_L=[-40, 0, 0], UpperLeg_R=[-30, 0, 0])], False),
        "GetUp": cycle(1.5, [pose(0, Hips=[80, 0, 0], UpperLeg_L=[-80, 0, 0], UpperLeg_R=[-80, 0, 0], LowerLeg_L=[120, 0, 0], LowerLeg_R=[120, 0, 0]),
                             pose(0.5, Hips=[40, 0, 0], UpperLeg_L=[-90, 0, 0], LowerLeg_L=[100, 0, 0]),
                             pose(1, Hips=[0, 0, 0])], False),
        "Ruck": cycle(1.2, [pose(0, Hips=[55, 0, 0], Neck=[-40, 0, 0], UpperLeg_L=[-40, 0, 0], UpperLeg_R=[-20, 0, 0], LowerLeg_L=[50, 0, 0], LowerLeg_R=[40, 0, 0], UpperArm_L=[-80, 0, 20], UpperArm_R=[-80, 0, -20]),
                            pose(0.5, Hips=[60, 0, 0], Neck=[-40, 0, 0], UpperLeg_L=[-20, 0, 0], UpperLeg_R=[-40, 0, 0], LowerLeg_L=[40, 0, 0], LowerLeg_R=[50, 0, 0], UpperArm_L=[-80, 0, 20], UpperArm_R=[-80, 0, -20]),
                            pose(1, Hips=[55, 0, 0], Neck=[-40, 0, 0], UpperLeg_L=[-40, 0, 0], UpperLeg_R=[-20, 0, 0], LowerLeg_L=[50, 0, 0], LowerLeg_R=[40, 0, 0], UpperArm_L=[-80, 0, 20], UpperArm_R=[-80, 0, -20])]),
        "Maul": cycle(1.0, [pose(0, Hips=[30, 0, 0], UpperArm_L=[-70, 0, 40], UpperArm_R=[-70, 0, -40], UpperLeg_L=[-30, 0, 0], LowerLeg_L=[30, 0, 0]),
                            pose(0.5, Hips=[35, 0, 0], UpperArm_L=[-70, 0, 40], UpperArm_R=[-70, 0, -40], UpperLeg_R=[-30, 0, 0], LowerLeg_R=[30, 0, 0]),
                            pose(1, Hips=[30, 0, 0], UpperArm_L=[-70, 0, 40], UpperArm_R=[-70, 0, -40], UpperLeg_L=[-30, 0, 0], LowerLeg_L=[30, 0, 0])]),
        "Scrum": cycle(1.0, [pose(0, Hips=[75, 0, 0], Neck=[-60, 0, 0], UpperLeg_L=[-60, 0, 0], UpperLeg_R=[-60, 0, 0], LowerLeg_L=[70, 0, 0], LowerLeg_R=[70, 0, 0], UpperArm_L=[-60, 0, 40], UpperArm_R=[-60, 0, -40]),
                             pose(1, Hips=[75, 0, 0], Neck=[-60, 0, 0], UpperLeg_L=[-50, 0, 0], UpperLeg_R=[-50, 0, 0], LowerLeg_L=[60, 0, 0], LowerLeg_R=[60, 0, 0], UpperArm_L=[-60, 0, 40], UpperArm_R=[-60, 0, -40])]),
        "LineoutJump": cycle(1.8, [pose(0, UpperArm_L=[-60, 0, 0], UpperArm_R=[-60, 0, 0], UpperLeg_L=[-30, 0, 0], LowerLeg_L=[60, 0, 0]),
                                   pose(0.5, UpperArm_L=[-175, 0, 5], UpperArm_R=[-175, 0, -5]),
                                   pose(1, UpperArm_L=[-20, 0, 0], UpperArm_R=[-20, 0, 0])], False),
        "LineoutLift": cycle(1.6, [pose(0, Hips=[20, 0, 0], UpperLeg_L=[-50, 0, 0], UpperLeg_R=[-50, 0, 0], LowerLeg_L=[80, 0, 0], LowerLeg_R=[80, 0, 0], UpperArm_L=[-60, 0, 0], UpperArm_R=[-60, 0, 0]),
                                   pose(0.5, UpperArm_L=[-170, 0, 0], UpperArm_R=[-170, 0, 0]),
                                   pose(1, UpperArm_L=[-20, 0, 0], UpperArm_R=[-20, 0, 0])], False),
        "Celebrate": cycle(1.2, [pose(0, UpperArm_L=[-160, 0, 20], UpperArm_R=[-160, 0, -20]),
                                 pose(0.5, UpperArm_L=[-175, 0, 35], UpperArm_R=[-175, 0, -35], Spine=[-8, 0, 0]),
                                 pose(1, UpperArm_L=[-160, 0, 20], UpperArm_R=[-160, 0, -20])]),
    }
    # The animator's states and the clip each shows, matched by the first rule whose word the
    # state's path holds ("Locomotion/Run" shows Run).
    rules = [["Get Up", "GetUp"], ["Tackled", "Tackled"], ["Dive Tackle Pre", "Dive"], ["Dive Tackle Ground", "Tackle"],
             ["Tackle", "Tackle"], ["TryDive", "Dive"], ["Touchdown", "Dive"], ["Catch Pass", "Catch"], ["Pass", "Pass"], ["Catch Left", "LineoutJump"],
             ["Catch Right", "LineoutJump"], ["Catch Fake", "LineoutJump"], ["Lift", "LineoutLift"], ["Catch", "Catch"],
             ["Collect", "Catch"], ["Pickup", "Catch"], ["Take Ball", "Catch"], ["Kick", "Kick"], ["Ruck", "Ruck"],
             ["Maul", "Maul"], ["Scrum", "Scrum"], ["Lineout", "Idle"], ["Place Ball", "Catch"], ["NationalAnthem", "Idle"], ["Haka", "Celebrate"], ["Warmup", "Run"],
             ["Dodge", "Sprint"], ["Run", "Run"], ["Idle", "Idle"]]
    return {"clips": c, "states": rules, "sprintSpeed": 6.5}


# ---------------------------------------------------------------------------------------------

def outputs():
    files = {}
    for build in ("fwd", "back"):
        files["assets/models/%s.glb" % BUILDS[build]["file"]] = build_model(build)
    for group in GROUPS:
        files["assets/models/SkinBase_%s.png" % group] = skin_base(group)
    for tone in range(len(SKIN_TONES)):
        files["assets/models/SkinTone_%d.png" % tone] = skin_tone(tone)
    masks = {}
    for name, pattern in team_kits():
        masks.setdefault(pattern, kit_mask(pattern))
        files["assets/Kits/%s.png" % name] = masks[pattern]
    files["assets/Kits/Numbers.png"] = number_atlas()
    files["assets/animation/PlayerClips.json"] = (json.dumps(clips(), indent=1, sort_keys=True) + "\n").encode()
    return files


def main():
    return write_files(ROOT, outputs(), sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
