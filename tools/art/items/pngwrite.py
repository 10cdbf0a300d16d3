"""A PNG writer on the standard library: RGBA rows in, a compressed file out."""

import struct
import zlib


def write_png(path, width, height, rows):
    """rows: a list of `height` bytearrays of width*4 RGBA bytes."""
    raw = bytearray()
    prev = bytearray(width * 4)
    for row in rows:
        # Filter "up" suits smooth gradients and keeps the file small.
        raw.append(2)
        raw.extend((row[i] - prev[i]) & 0xff for i in range(len(row)))
        prev = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))
