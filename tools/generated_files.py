"""What the content tools share: PNG encoding and the writing of their generated files.

  png(width, height, pixel)      RGBA PNG bytes, the same bytes for the same pixels on every run
  write_files(root, files, argv) writes each changed file of {path under root: bytes}, or with
                                 --check in argv only names them; gives the exit code (1 when
                                 --check finds a file that would change)
"""
import os
import struct
import zlib


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_files(root, files, argv):
    check = "--check" in argv
    changed = []
    for path, data in sorted(files.items()):
        full = os.path.join(root, path)
        old = open(full, "rb").read() if os.path.exists(full) else None
        if old == data:
            continue
        changed.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0
