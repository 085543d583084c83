#!/usr/bin/env python3
"""Generates the pitch markers' textures into assets/presentation/markers/.

    tools/make_markers.py [--out assets/presentation/markers]

White shapes on a clear ground (the markers tint them); the top of each image points the way
the marked player's side attacks:
- Forward.png, Back.png: the controlled player's ring, a forward's heavier, with a chevron ahead.
- Option.png: a pass or offload option's arrow beside the carrier.
- Receiver.png: the ring under the player an option reaches.
- Tracker.png: the broken ring under the side's tracker.
The edges are smoothed over one texel, so a run repeats the files exactly.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_stadium import write_png  # noqa: E402

SIZE = 128


def coverage(distance):
    """Alpha from a signed distance in texels (negative inside), smoothed over one texel."""
    return max(0.0, min(1.0, 0.5 - distance))


def ring(x, y, radius, width):
    return abs(math.hypot(x, y) - radius) - width / 2


def chevron(x, y, tip, depth, width):
    """A ^ whose tip is at (0, tip), arms going down by depth either side."""
    best = 1e9
    for side in (-1, 1):
        ax, ay, bx, by = 0.0, tip, side * depth, tip - depth
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best - width / 2


def image(shape):
    pixels = []
    for row in range(SIZE):
        for column in range(SIZE):
            # Centred texel coordinates, y up (the first row is the top).
            x = column + 0.5 - SIZE / 2
            y = SIZE / 2 - (row + 0.5)
            alpha = coverage(shape(x, y))
            pixels.append((255, 255, 255, int(round(alpha * 255))))
    return SIZE, SIZE, pixels


def broken(x, y, radius, width, gaps):
    angle = math.atan2(y, x) % (2 * math.pi / gaps)
    if angle > math.pi / gaps:
        return 1e9
    return ring(x, y, radius, width)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "presentation", "markers"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    shapes = {
        "Forward": lambda x, y: min(ring(x, y, 44, 10), chevron(x, y, 62, 12, 7)),
        "Back": lambda x, y: min(ring(x, y, 44, 6), chevron(x, y, 62, 12, 5)),
        "Option": lambda x, y: min(chevron(x, y, 40, 30, 12), chevron(x, y, 8, 30, 12)),
        "Receiver": lambda x, y: ring(x, y, 46, 8),
        "Tracker": lambda x, y: broken(x, y, 50, 6, 12),
    }
    for name, shape in shapes.items():
        write_png(os.path.join(args.out, name + ".png"), *image(shape))


if __name__ == "__main__":
    main()
