#!/usr/bin/env python3
"""Cuts windows out of preview renders and lays them side by side, scaled down, into one small
PNG (standard library only). Each argument after the output is FILE:X:Y:W:H, the window of a
960 x 640 screen (or any part) to keep; --scale divides every size (2 halves it).
    python3 tools/art/png_sheet.py OUT.png --scale 2 --columns 2 a.png:88:40:960:640 b.png:0:0:400:300
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "items"))
from pngwrite import write_png  # noqa: E402


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, w = 8, bytearray(), 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(bytes(idat))
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b for px in range(w) for b in (*line[px * 3:px * 3 + 3], 255))
        rows.append(line)
    return w, h, rows


def window(path, x, y, w, h, s):
    iw, ih, rows = read_png(path)
    out = []
    for oy in range(h // s):
        line = bytearray()
        for ox in range(w // s):
            acc = [0, 0, 0, 0]
            for dy in range(s):
                sy = y + oy * s + dy
                for dx in range(s):
                    sx = x + ox * s + dx
                    if 0 <= sx < iw and 0 <= sy < ih:
                        px = rows[sy][sx * 4:sx * 4 + 4]
                        # over white, so the sheet has no holes
                        al = px[3]
                        for k in range(3):
                            acc[k] += (px[k] * al + 255 * (255 - al)) // 255
                    else:
                        acc[0] += 255; acc[1] += 255; acc[2] += 255
            line.extend((acc[0] // (s * s), acc[1] // (s * s), acc[2] // (s * s), 255))
        out.append(line)
    return w // s, h // s, out


def main():
    args = sys.argv[1:]
    out_path = args.pop(0)
    scale, columns, gap = 1, 1, 8
    if "--scale" in args:
        i = args.index("--scale"); scale = int(args[i + 1]); del args[i:i + 2]
    if "--columns" in args:
        i = args.index("--columns"); columns = int(args[i + 1]); del args[i:i + 2]
    pics = []
    for a in args:
        f, x, y, w, h = a.rsplit(":", 4)
        pics.append(window(f, int(x), int(y), int(w), int(h), scale))
    cw = max(p[0] for p in pics)
    chh = max(p[1] for p in pics)
    nrows = (len(pics) + columns - 1) // columns
    W, H = columns * cw + (columns + 1) * gap, nrows * chh + (nrows + 1) * gap
    canvas = [bytearray(b"\xe8\xdc\xcc\xff" * W) for _ in range(H)]
    for k, (w, h, rows) in enumerate(pics):
        ox = gap + (k % columns) * (cw + gap)
        oy = gap + (k // columns) * (chh + gap)
        for yy in range(h):
            canvas[oy + yy][ox * 4:(ox + w) * 4] = rows[yy]
    write_png(out_path, W, H, canvas)


if __name__ == "__main__":
    main()
