#!/usr/bin/env python3
"""Builds the team badges: one picture for every team, under the name the team record gives.

Writes, byte for byte the same on every run:
  assets/<Badge>.png   for every assets/teams/<Team>.json with "Badge": "Badges/<Team>"

A badge is drawn from plain shapes in the colours of the team's home kit: an outline (heater
shield, roundel, octagon, pointed shield or hexagon) with a dark rim, a field in the kit's base
colour, a charge in its second colour (chevron, band, pale, bend) and the team's abbreviation on
a dark scroll. Teams are taken in file-name order and every team gets its own outline and charge
pair, so no two badges look alike even where kits share colours. BADGE_SIZE x BADGE_SIZE RGBA,
transparent outside the outline, each pixel the mean of 2 x 2 samples so the edges are smooth.

Usage: tools/make_badges.py [--check]   (--check: fail when a file would change)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_files import png, write_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BADGE_SIZE = 128
SAMPLES = 2

SHAPES = ["heater", "roundel", "octagon", "pointed", "hexagon"]
CHARGES = ["chevron", "band", "pale", "bend"]

# 5 x 7 capitals for the abbreviations, top row first.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}
GLYPH_SCALE = 4  # pixels a font cell




def inside(shape, x, y, inset):
    """Whether (x, y) (-1..1, y down) lies inside the outline shrunk by `inset`."""
    ax = abs(x)
    if shape == "heater":  # straight sides, then curving to a point at the bottom
        if y < -0.92 + inset:
            return False
        if y <= 0.1:
            return ax <= 0.86 - inset
        t = (y - 0.1) / 0.86
        return ax <= (0.86 - inset) * max(0.0, 1.0 - t * t) and y <= 0.96 - inset
    if shape == "roundel":
        return x * x + y * y <= (0.94 - inset) ** 2
    if shape == "octagon":
        r = 0.92 - inset
        return ax <= r and abs(y) <= r and ax + abs(y) <= r * 1.42
    if shape == "pointed":  # a point at the top and at the bottom, straight sides between
        r = 0.9 - inset
        if ax > r * 0.9:
            return False
        return abs(y) <= r + 0.05 - ax * 0.45
    if shape == "hexagon":
        r = 0.94 - inset
        return abs(y) <= r * 0.866 and ax + abs(y) * 0.577 <= r
    raise ValueError(shape)


def on_charge(charge, x, y):
    if charge == "chevron":
        return abs(y - (0.05 - abs(x) * 0.9) + 0.1) < 0.16
    if charge == "band":
        return abs(y + 0.2) < 0.18
    if charge == "pale":
        return abs(x) < 0.2
    if charge == "bend":
        return abs(x + y) < 0.26
    raise ValueError(charge)


def letters_mask(text):
    """The cells of the abbreviation, centred: a set of (column, row) font cells and its size."""
    cells = set()
    for i, ch in enumerate(text):
        glyph = FONT.get(ch)
        if glyph is None:
            continue
        for row, line in enumerate(glyph):
            for col, bit in enumerate(line):
                if bit == "1":
                    cells.add((i * 6 + col, row))
    return cells, len(text) * 6 - 1, 7


def colour_bytes(c):
    return tuple(max(0, min(255, int(round(v * 255)))) for v in c)


def badge(shape, charge, base, second, short):
    rim = tuple(v * 0.3 for v in base)
    if sum(base) < 0.6:  # a dark field gets a light rim so the outline still shows
        rim = tuple(0.55 + v * 0.3 for v in second)
    scroll = (0.08, 0.08, 0.1)
    cells, cols, rows = letters_mask(short)
    text_w, text_h = cols * GLYPH_SCALE, rows * GLYPH_SCALE
    text_x0 = (BADGE_SIZE - text_w) // 2
    text_y0 = int(BADGE_SIZE * 0.62)
    scroll_y0, scroll_y1 = text_y0 - 5, text_y0 + text_h + 5
    n = BADGE_SIZE

    def sample(px, py):
        x = px / n * 2.0 - 1.0
        y = py / n * 2.0 - 1.0
        if not inside(shape, x, y, 0.0):
            return None
        if not inside(shape, x, y, 0.09):
            return rim
        ix, iy = int(px), int(py)
        if scroll_y0 <= iy < scroll_y1 and abs(x) < 0.78:
            cx, cy = ix - text_x0, iy - text_y0
            if 0 <= cx < text_w and 0 <= cy < text_h and (cx // GLYPH_SCALE, cy // GLYPH_SCALE) in cells:
                return (1.0, 1.0, 1.0)
            return scroll
        return second if on_charge(charge, x, y) else base

    def pixel(px, py):
        r = g = b = a = 0.0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                c = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                if c is not None:
                    r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1.0
        if a == 0.0:
            return (0, 0, 0, 0)
        cov = a / (SAMPLES * SAMPLES)
        return colour_bytes((r / a, g / a, b / a, cov))

    return png(n, n, pixel)


def teams():
    """(badge name, home base colour, home second colour, abbreviation) in file-name order."""
    out = []
    folder = os.path.join(ROOT, "assets/teams")
    for name in sorted(n for n in os.listdir(folder) if n.endswith(".json") and n != "TeamList.json"):
        with open(os.path.join(folder, name)) as f:
            team = json.load(f)
        badge_name = team.get("Badge", "")
        if not badge_name.startswith("Badges/"):
            continue
        kits = team.get("Kits") or [{}]
        home = kits[0] or {}
        out.append((badge_name, tuple(home.get("BaseColour", [1, 1, 1])[:3]),
                    tuple(home.get("SecondColour", [0.1, 0.1, 0.1])[:3]), team.get("ShortTeamName", "")))
    return out


def outputs():
    files = {}
    for i, (name, base, second, short) in enumerate(teams()):
        shape = SHAPES[i % len(SHAPES)]
        charge = CHARGES[(i // len(SHAPES)) % len(CHARGES)]
        files["assets/%s.png" % name] = badge(shape, charge, base, second, short)
    return files


def main():
    return write_files(ROOT, outputs(), sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
