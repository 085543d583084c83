#!/usr/bin/env python3
"""Generates the stadium's model and textures into assets/stadium/.

    tools/make_stadium.py [--out assets/stadium]

- Stadium.glb: three stands around the pitch (the side the broadcast cameras look from is open) (sloped tiers of seats, each seat a quad whose
  vertex colour picks its atlas variant (red) and its side (green: 1 home, 0 away)), the
  roofs, and four floodlight towers ("Floodlight_*", their lamp heads "FloodlightLamps_*").
  The pitch itself, its posts and markings come from the stadium layout, not from here.
- CrowdAtlas.png: 32 rows (animation frames) x 8 columns (two variants of each of the four
  excitement levels: seated and still, seated and moving, standing, jumping with arms up).
  Shirts are grey so the crowd shader paints them in the sides' colours.
- AdBoards.png: 16 rows of boards (the boards scroll through the first eight); the names on
  them are invented.
- Pitch_Dry.png, Pitch_Wet.png, Pitch_Snow.png: the pitch's grass by the weather.
- LensDrop.png, SnowSplat.png: a raindrop and a snowflake caught on the camera's lens, drawn
  over the view in rain and snow (a clear lens with a dark rim and a bright glint; a soft white
  splat).

Everything is drawn from a fixed seed, so a run repeats the files exactly.
"""
import argparse
import json
import math
import os
import random
import struct
import sys
import zlib


# ---- PNG

def write_png(path, width, height, pixels):
    """pixels: a flat list of (r, g, b, a) rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def crowd_atlas(rng):
    """8 columns x 32 rows of 16 x 16 cells: a fan from the waist up."""
    cell, cols, rows = 16, 8, 32
    w, h = cell * cols, cell * rows
    px = [(0, 0, 0, 0)] * (w * h)
    skins = [(224, 180, 150), (190, 140, 100), (140, 95, 60), (96, 64, 40)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                px[y * w + x] = colour

    for col in range(cols):
        level, variant = divmod(col, 2)
        skin = skins[(col * 3) % len(skins)] + (255,)
        for row in range(rows):
            phase = 2.0 * math.pi * row / rows
            x0, y0 = col * cell, row * cell
            # How high the fan stands and how much it moves, by excitement level.
            rise = [0, 1, 4, 6][level]
            bounce = [0.0, 0.6, 1.2, 2.5][level] * math.sin(phase * (2 + level) + variant * 1.7)
            top = y0 + 6 - rise - int(round(bounce))
            shirt = (170, 170, 170, 255) if variant == 0 else (205, 205, 205, 255)
            rect(x0 + 4, top + 5, x0 + 12, y0 + cell, shirt)           # body
            rect(x0 + 6, top, x0 + 10, top + 5, skin)                    # head
            rect(x0 + 6, top - 1, x0 + 10, top, (40, 30, 20, 255))       # hair
            if level >= 2:
                arm = int(round(2 + 2 * math.sin(phase * 3 + col)))
                if level == 3:
                    rect(x0 + 2, top - 3 - arm, x0 + 4, top + 6, shirt)   # arms up
                    rect(x0 + 12, top - 3 - arm, x0 + 14, top + 6, shirt)
                else:
                    rect(x0 + 2, top + 4 - arm, x0 + 4, top + 9, shirt)
            elif level == 1 and math.sin(phase + variant) > 0.7:
                rect(x0 + 12, top + 2, x0 + 14, top + 8, shirt)           # a clap
    return w, h, px


def ad_boards(rng):
    w, h = 256, 256  # 16 rows of 16 px
    names = ["KESTREL", "ORBANA", "VOLTMAR", "DUNFIELD", "TASKOR", "MIRALUX", "BRENNIG", "QUORRA",
             "PELLAND", "ZAFIRO", "HOLMVEY", "CASTRIN", "LUMETA", "RIDGEON", "FARVALE", "NOXBURY"]
    px = []
    palette = [(200, 30, 40), (20, 90, 180), (250, 200, 20), (20, 140, 70), (30, 30, 30), (240, 110, 20),
               (120, 40, 160), (0, 150, 170)]
    font = {}  # a 3 x 5 block font
    glyphs = {"A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
              "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
              "I": "111010010010111", "K": "101101110101101", "L": "100100100100111", "M": "101111111101101",
              "N": "111101101101101", "O": "010101101101010", "P": "110101110100100", "Q": "010101101111011",
              "R": "110101110101101", "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
              "V": "101101101101010", "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111"}
    for ch, bits in glyphs.items():
        font[ch] = [[bits[r * 3 + c] == "1" for c in range(3)] for r in range(5)]
    rows = []
    for i in range(16):
        bg = palette[i % len(palette)]
        fg = (255, 255, 255) if sum(bg) < 450 else (20, 20, 20)
        row = [[bg + (255,) for _ in range(w)] for _ in range(16)]
        for repeat in range(2):
            name = names[i]
            x = 16 + repeat * 128
            for ch in name:
                for r in range(5):
                    for c in range(3):
                        if font[ch][r][c]:
                            for dy in range(2):
                                for dx in range(2):
                                    yy, xx = 3 + r * 2 + dy, x + c * 2 + dx
                                    if 0 <= yy < 16 and 0 <= xx < w:
                                        row[yy][xx] = fg + (255,)
                x += 8
        rows.extend(row)
    for r in rows:
        px.extend(r)
    return w, h, px


def grass(rng, base, speckle, mud=None, snow=None):
    w = h = 64
    px = []
    for y in range(h):
        for x in range(w):
            n = rng.uniform(-1, 1)
            c = [max(0, min(255, int(base[k] + n * speckle))) for k in range(3)]
            if mud and rng.random() < mud[1]:
                c = [int(c[k] * 0.5 + mud[0][k] * 0.5) for k in range(3)]
            if snow:
                t = snow + 0.15 * n
                c = [int(c[k] * (1 - t) + 245 * t) for k in range(3)]
            px.append(tuple(c) + (255,))
    return w, h, px


# ---- glTF

class Mesh:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.colours, self.indices = [], [], [], [], []

    def quad(self, a, b, c, d, normal, colour=(1, 1, 1, 1), uv=((0, 0), (1, 0), (1, 1), (0, 1))):
        base = len(self.positions)
        for p, t in zip((a, b, c, d), uv):
            self.positions.append(p)
            self.normals.append(normal)
            self.uvs.append(t)
            self.colours.append(colour)
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, centre, size, colour=(1, 1, 1, 1)):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        p = lambda x, y, z: (cx + x * hx, cy + y * hy, cz + z * hz)
        self.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), (0, 1, 0), colour)
        self.quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), (-1, 0, 0), colour)
        self.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), (1, 0, 0), colour)
        self.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), (0, 0, -1), colour)
        self.quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), (0, 0, 1), colour)


def stand(rng, mesh, seats, length, depth_start, facing, home, roof=True):
    """A stand along one side: `facing` is the direction toward the pitch (x or z, +-1). The
    stand the broadcast cameras sit over has no roof or back wall, so it never hides the pitch."""
    axis, sign = facing
    tiers = 10
    for tier in range(tiers):
        d = depth_start + tier * 0.9
        y = 0.6 + tier * 0.55
        # The step the seats sit on.
        def at(along, out, up):
            return (along, up, -sign * out) if axis == "z" else (-sign * out, up, along)
        n = (0, 0, sign) if axis == "z" else (sign, 0, 0)
        mesh.quad(at(-length / 2, d, y), at(length / 2, d, y), at(length / 2, d + 0.9, y), at(-length / 2, d + 0.9, y),
                  (0, 1, 0), (0.45, 0.45, 0.5, 1))
        mesh.quad(at(-length / 2, d + 0.9, y), at(length / 2, d + 0.9, y), at(length / 2, d + 0.9, y + 0.55),
                  at(-length / 2, d + 0.9, y + 0.55), n, (0.35, 0.35, 0.4, 1))
        count = int(length / 1.0)
        for k in range(count):
            if rng.random() < 0.08:
                continue  # an empty seat
            along = -length / 2 + (k + 0.5) * 1.0 + rng.uniform(-0.1, 0.1)
            variant = rng.choice([0.0, 1.0])
            side = 1.0 if (rng.random() < 0.8) == home else 0.0
            colour = (variant, side, 0.0, 1.0)
            w, h = 0.45, 0.8
            base = d + 0.45
            # Seat quads face the pitch; the atlas row is chosen by the shader.
            a = at(along - w, base, y)
            b = at(along + w, base, y)
            c = at(along + w, base, y + h * 2)
            e = at(along - w, base, y + h * 2)
            if axis == "z" and sign < 0 or axis == "x" and sign > 0:
                a, b, c, e = b, a, e, c
            seats.quad(a, b, c, e, n, colour, uv=((0, 0), (1, 0), (1, 1), (0, 1)))
    if not roof:
        return
    # The back wall and roof.
    top = 0.6 + tiers * 0.55
    back = depth_start + tiers * 0.9
    if axis == "z":
        mesh.box((0, top / 2 + 1, -sign * (back + 0.3)), (length, top + 2, 0.6), (0.3, 0.3, 0.34, 1))
        mesh.box((0, top + 4, -sign * (back - 5)), (length + 2, 0.4, 12), (0.75, 0.76, 0.8, 1))
    else:
        mesh.box((-sign * (back + 0.3), top / 2 + 1, 0), (0.6, top + 2, length), (0.3, 0.3, 0.34, 1))
        mesh.box((-sign * (back - 5), top + 4, 0), (12, 0.4, length + 2), (0.75, 0.76, 0.8, 1))


def floodlight(mesh, lamps, x, z):
    mesh.box((x, 16, z), (0.8, 32, 0.8), (0.6, 0.6, 0.62, 1))
    toward = (-x, -z)
    length = math.hypot(*toward)
    fx, fz = toward[0] / length, toward[1] / length
    lamps.box((x + fx * 0.8, 33, z + fz * 0.8), (4.5, 2.5, 4.5), (1, 1, 0.92, 1))


def pack(meshes):
    """meshes: list of (node name, Mesh, material index). Gives the glTF JSON and the binary."""
    binary = bytearray()
    accessors, views, gl_meshes, nodes = [], [], [], []

    def add(data, fmt, count, gltf_type, component, target, minmax=None):
        while len(binary) % 4:
            binary.append(0)
        offset = len(binary)
        binary.extend(data)
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(data), "target": target})
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": gltf_type}
        if minmax:
            accessor["min"], accessor["max"] = minmax
        accessors.append(accessor)
        return len(accessors) - 1

    for name, m, material in meshes:
        count = len(m.positions)
        flat = [c for p in m.positions for c in p]
        mins = [min(p[i] for p in m.positions) for i in range(3)]
        maxs = [max(p[i] for p in m.positions) for i in range(3)]
        pos = add(struct.pack(f"<{len(flat)}f", *flat), "f", count, "VEC3", 5126, 34962, (mins, maxs))
        nflat = [c for p in m.normals for c in p]
        nor = add(struct.pack(f"<{len(nflat)}f", *nflat), "f", count, "VEC3", 5126, 34962)
        uflat = [c for p in m.uvs for c in p]
        uv = add(struct.pack(f"<{len(uflat)}f", *uflat), "f", count, "VEC2", 5126, 34962)
        cflat = [c for p in m.colours for c in p]
        col = add(struct.pack(f"<{len(cflat)}f", *cflat), "f", count, "VEC4", 5126, 34962)
        idx = add(struct.pack(f"<{len(m.indices)}I", *m.indices), "I", len(m.indices), "SCALAR", 5125, 34963)
        gl_meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": pos, "NORMAL": nor, "TEXCOORD_0": uv,
                                                                       "COLOR_0": col}, "indices": idx,
                                                        "material": material}]})
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    while len(binary) % 4:
        binary.append(0)
    document = {
        "asset": {"version": "2.0", "generator": "tools/make_stadium.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": gl_meshes,
        "materials": [{"name": "Stands", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}},
                      {"name": "Crowd", "doubleSided": True, "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}},
                      {"name": "FloodlightLamps", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 0.95, 1]}}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(binary)}],
    }
    return json.dumps(document, separators=(",", ":")), bytes(binary)


def glb(json_text, binary):
    data = json_text.encode()
    while len(data) % 4:
        data += b" "
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(data) + 8 + len(binary))
    out += struct.pack("<II", len(data), 0x4E4F534A) + data
    out += struct.pack("<II", len(binary), 0x004E4942) + binary
    return out


def lens_texture(size, pixel):
    """A square image from pixel(x, y) over -1..1 across and up, the first row the top."""
    pixels = []
    for row in range(size):
        for column in range(size):
            pixels.append(pixel((column + 0.5) / size * 2 - 1, 1 - (row + 0.5) / size * 2))
    return size, size, pixels


def lens_drop(size=64):
    """A drop of water on the lens: clear inside, a rim darker toward the bottom, a glint up left."""
    def pixel(x, y):
        r = math.hypot(x, y)
        edge = max(0.0, min(1.0, (0.95 - r) * size / 2))
        rim = max(0.0, 1 - abs(r - 0.8) / 0.18) * (0.55 - 0.25 * y)
        glint = max(0.0, 1 - math.hypot(x + 0.35, y - 0.4) / 0.22)
        alpha = edge * min(1.0, 0.12 + rim + glint * 0.9)
        shade = 255 - int(110 * rim * (1 - glint))
        return (shade, min(255, shade + 8), 255, int(round(alpha * 255)))
    return lens_texture(size, pixel)


def snow_splat(size=64):
    """A snowflake melting on the lens: a soft white blob with a ragged edge."""
    def pixel(x, y):
        angle = math.atan2(y, x)
        radius = 0.7 + 0.12 * math.sin(5 * angle) + 0.06 * math.sin(11 * angle + 1.3)
        r = math.hypot(x, y) / radius
        return (255, 255, 255, int(round(max(0.0, min(1.0, (1 - r) * 3)) * 0.85 * 255)))
    return lens_texture(size, pixel)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "stadium"))
    parser.add_argument("--touch", type=float, default=35.0, help="half the pitch width (m)")
    parser.add_argument("--dead", type=float, default=60.0, help="half the length to the dead-ball lines (m)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(28)

    parts = []
    for name, length, start, facing, home, roof in [("South", 2 * args.dead, args.touch + 9, ("x", -1), True, True),
                                                    ("East", 2 * args.touch + 10, args.dead + 6, ("z", 1), True, True),
                                                    ("West", 2 * args.touch + 10, args.dead + 6, ("z", -1), False, True)]:
        structure, seats = Mesh(), Mesh()
        stand(rng, structure, seats, length, start, facing, home, roof)
        parts.append((f"Stand_{name}", structure, 0))
        parts.append((f"Crowd_{name}", seats, 1))
    for k, (x, z) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)]):
        tower, lamps = Mesh(), Mesh()
        floodlight(tower, lamps, x * (args.touch + 30), z * (args.dead + 20))
        parts.append((f"Floodlight_{k}", tower, 0))
        parts.append((f"FloodlightLamps_{k}", lamps, 2))
    text, binary = pack(parts)
    with open(os.path.join(args.out, "Stadium.glb"), "wb") as f:
        f.write(glb(text, binary))

    write_png(os.path.join(args.out, "CrowdAtlas.png"), *crowd_atlas(rng))
    write_png(os.path.join(args.out, "AdBoards.png"), *ad_boards(rng))
    write_png(os.path.join(args.out, "Pitch_Dry.png"), *grass(rng, (78, 140, 60), 14))
    write_png(os.path.join(args.out, "Pitch_Wet.png"), *grass(rng, (58, 104, 48), 12, mud=((92, 70, 45), 0.25)))
    write_png(os.path.join(args.out, "Pitch_Snow.png"), *grass(rng, (80, 130, 70), 10, snow=0.7))
    write_png(os.path.join(args.out, "LensDrop.png"), *lens_drop())
    write_png(os.path.join(args.out, "SnowSplat.png"), *snow_splat())
    for name in sorted(os.listdir(args.out)):
        print(os.path.join(args.out, name), os.path.getsize(os.path.join(args.out, name)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
