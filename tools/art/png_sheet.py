#!/usr/bin/env python3
"""Cuts windows out of preview renders and lays them side by side, scaled down, into one small
PNG (standard library only). Each argument after the output is FILE:X:Y:W:H, the window of a
960 x 640 screen (or any part) to keep; --scale divides every size (2 halves it).
    python3 tools/art/png_sheet.py OUT.png --scale 2 --columns 2 a.png:88:40:960:640 b.png:0:0:400:300
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "items"))
sys.path.insert(0, here)
from pngwrite import write_png  # noqa: E402
from png_tool import read as read_png  # noqa: E402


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
